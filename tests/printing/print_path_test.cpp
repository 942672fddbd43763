// The print stage's choices with an in-memory printer: text or PDF for the
// printer, the paper, the backs in reverse, the wait for the front side's
// job and the ways out when a job is cancelled or given up on.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "console/console.h"
#include "pagination/split_document.h"
#include "print_server/printer.h"
#include "print_checks.h"
#include "printing/print_stage.h"
#include "program/run_program.h"
#include "printing/wait_for_printer.h"
#include "run/program_exit.h"
#include "run/run_state.h"
#include "support/environment_variable.h"
#include "support/memory_printer.h"
#include "support/pdf_words.h"
#include "support/run_fixture.h"

namespace {

// Counts the lines of a page as sent, which is more than the document lines on it: 390 document
// lines fill six pages below and 400 need a seventh.
constexpr int page_lines = 72;  // of the default layout

// Pages of page_lines lines of a side as the printer gets it, in order.
std::vector<std::string> printed_pages(const std::string& printed)
{
    // The text must end in a newline, because each step moves to just past the next one found. A
    // last page with fewer lines than the rest is kept as it is.
    std::vector<std::string> pages;
    std::size_t start = 0;
    while (start < printed.size()) {
        std::size_t end = start;
        for (int line = 0; line < page_lines && end < printed.size(); ++line)
            end = printed.find('\n', end) + 1;
        pages.push_back(printed.substr(start, end - start));
        start = end;
    }
    return pages;
}

// The pages of a PDF, as pdfinfo counts them.
int pdf_pages(const std::string& pdf, const std::string& directory)
{
    // The name is appended as is, so directory has to end in its separator. Each call writes over
    // the same file, which is fine as the count is read before returning.
    std::string path = directory + "side.pdf";
    write_file(path, pdf);
    return read_pdf_info(path).pages;
}

// Tests call split() first and print() after it. Both sides are copied into front and back in
// between, since a run that fails removes the page files and leaves nothing to compare the jobs
// with.
class PrintPath : public PrinterRun {
protected:
    void split(int document_lines)
    {
        open_document(numbered_lines(document_lines));
        split_document();
        front = printed_form(read_file(path("bifola.up")));
        back = printed_form(read_file(path("bifola.dwn")));
    }

    int print() { return run_stage(print_and_finish); }

    std::string front, back;
};

// ---- Text or PDF ----

struct FormatCase {
    // With automatic, printer_takes_text decides what is sent; asking for text or PDF overrides
    // the printer either way.
    const char* what;
    bool printer_takes_text;
    SideFormat asked;
    JobFormat sent;
};
// GoogleTest finds this by argument-dependent lookup and shows the case's name on a failure
// instead of its raw bytes.
void PrintTo(const FormatCase& c, std::ostream* out) { *out << c.what; }

class SideFormats : public PrintPath, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(SideFormats, FollowThePrinterUnlessTold)
{
    const FormatCase& c = GetParam();
    printer->takes_text = c.printer_takes_text;
    printer->has_paper = true;
    // 612 by 792 is 8.5 by 11 inches at 72 units an inch, so the size agrees with the name.
    printer->paper = Paper{"na_letter_8.5x11in", 612, 792, 18, 36, 18, 36};
    set_options([&](RunOptions& o) { o.side_format = c.asked; });
    split(150);

    EXPECT_EQ(print(), 0) << out;
    // Fatal on a mismatch, because the jobs are indexed below.
    ASSERT_EQ(printer->jobs.size(), 2u);
    for (const PrintJob& job : printer->jobs) {
        EXPECT_EQ(job.format, c.sent) << job.title;
        // PDF pages are drawn for the printer's paper, and the job says so.
        EXPECT_EQ(job.media, c.sent == JobFormat::pdf ? "na_letter_8.5x11in" : "") << job.title;
    }
    if (c.sent == JobFormat::text) {
        // Compared inside EXPECT_TRUE, so a mismatch does not dump two whole sides into the log.
        EXPECT_TRUE(printer->jobs[0].bytes == front);
        EXPECT_TRUE(printer->jobs[1].bytes == back);
    } else {
        // 150 lines make three pages: the first and third are fronts, the second is the back.
        EXPECT_EQ(pdf_pages(printer->jobs[0].bytes, directory()), 2);
        EXPECT_EQ(pdf_pages(printer->jobs[1].bytes, directory()), 1);
        EXPECT_EQ(run_setup.sheet_paper.name, "na_letter_8.5x11in");
        EXPECT_EQ(run_setup.sheet_paper.top, 36);
    }
    // Holds for both formats: lines are counted as the page files have them, even when the job's
    // bytes are a PDF.
    EXPECT_EQ(counters.lines_printed, counters.lines_written);
}

INSTANTIATE_TEST_SUITE_P(
    Printers, SideFormats,
    ::testing::Values(FormatCase{"RawQueueGetsText", true, SideFormat::automatic, JobFormat::text},
                      FormatCase{"DriverGetsPdf", false, SideFormat::automatic, JobFormat::pdf},
                      FormatCase{"TextToADriver", false, SideFormat::text, JobFormat::text},
                      FormatCase{"PdfToARawQueue", true, SideFormat::pdf, JobFormat::pdf}),
    [](const auto& info) { return std::string(info.param.what); });

// The cases run down the order of preference. The printer's own paper wins even over a name asked
// for, then comes that name, and PAPERSIZE counts only when neither is there.
struct PaperCase {
    const char* what;
    bool printer_has_paper;
    const char* media;
    const char* papersize;  // the system's paper
    const char* expected;
};
void PrintTo(const PaperCase& c, std::ostream* out) { *out << c.what; }

class SheetPaper : public PrintPath, public ::testing::WithParamInterface<PaperCase> {};

TEST_P(SheetPaper, IsThePrintersElseTheOneAskedForElseTheSystems)
{
    const PaperCase& c = GetParam();
    // A local of the test body, so it is still in place when print() looks for the paper.
    EnvironmentVariable papersize("PAPERSIZE", c.papersize);
    printer->takes_text = false;
    printer->has_paper = c.printer_has_paper;
    // Neither a media name nor PAPERSIZE in these cases leads to this name, so finding it in the
    // result shows that the paper came from the printer.
    printer->paper = Paper{"printers_own", 500, 700, 10, 10, 10, 10};
    set_options([&](RunOptions& o) { o.media_name = c.media; });
    split(10);

    EXPECT_EQ(print(), 0) << out;
    // The name reaches the printer unchanged, also when it is empty and nothing was asked for.
    EXPECT_EQ(printer->media_asked, c.media);
    EXPECT_EQ(run_setup.sheet_paper.name, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Papers, SheetPaper,
    ::testing::Values(PaperCase{"Printers", true, "", "a4", "printers_own"},
                      PaperCase{"PrintersForTheName", true, "A5", "a4", "printers_own"},
                      PaperCase{"AskedFor", false, "A5", "letter", "iso_a5_148x210mm"},
                      PaperCase{"Systems", false, "", "letter", "na_letter_8.5x11in"}),
    [](const auto& info) { return std::string(info.param.what); });

// A printer that lists its sizes but not the one asked for: the pages
// would be drawn for one paper and printed on another.
TEST_F(PrintPath, PaperThePrinterDoesNotListEndsTheRunBeforeAnythingIsSent)
{
    printer->takes_text = false;
    printer->has_paper = true;
    // The printer still reports a paper of its own here, yet the run must not fall back on it when
    // the name asked for is not listed.
    printer->lists_media = false;
    printer->paper = Paper{"na_letter_8.5x11in", 612, 792, 18, 36, 18, 36};
    set_options([&](RunOptions& o) { o.media_name = "A3"; });
    split(150);

    EXPECT_EQ(print(), 1);
    // The whole output is compared, so the closing line is expected after a failure too, and
    // nothing else besides the one error.
    EXPECT_EQ(out, "ERROR: la impresora no tiene papel A3\nListo jefe!\n");
    EXPECT_TRUE(printer->jobs.empty());
    EXPECT_TRUE(run_failed);
    EXPECT_FALSE(file_exists(path("bifola.up")));
    EXPECT_FALSE(file_exists(path("bifola.dwn")));
}

// ---- The backs last to first ----

struct ReverseCase {
    const char* what;
    int document_lines;
    std::size_t fronts, backs;
    bool blank_first;
};
void PrintTo(const ReverseCase& c, std::ostream* out) { *out << c.what; }

class ReversedBacks : public PrintPath, public ::testing::WithParamInterface<ReverseCase> {};

TEST_P(ReversedBacks, GoLastToFirstBehindABlankWhenFrontsOutnumberThem)
{
    const ReverseCase& c = GetParam();
    set_options([](RunOptions& o) { o.reverse_backs = PathChoice::yes; });
    split(c.document_lines);
    std::vector<std::string> back_pages = printed_pages(back);
    // Checks the split before the printing: if the page layout changed, the case's line counts
    // would no longer give the sides it is about.
    ASSERT_EQ(printed_pages(front).size(), c.fronts);
    ASSERT_EQ(back_pages.size(), c.backs);

    EXPECT_EQ(print(), 0) << out;
    ASSERT_EQ(printer->jobs.size(), 2u);
    EXPECT_TRUE(printer->jobs[0].bytes == front) << "the fronts keep their order";
    // With 400 lines there are fronts 1 to 4 and backs 1 to 3, so the expected job is 72 empty
    // lines, then backs 3, 2 and 1. The blank falls to the last front, which has no back; without
    // it each back would land one sheet off.
    std::string expected = c.blank_first ? std::string(page_lines, '\n') : "";
    for (auto page = back_pages.rbegin(); page != back_pages.rend(); ++page)
        expected += *page;
    EXPECT_TRUE(printer->jobs[1].bytes == expected) << printer->jobs[1].bytes.substr(0, 200);
    EXPECT_EQ(counters.lines_printed, counters.lines_written);  // the blank page counts for nothing
    EXPECT_EQ(out, "Listo jefe!\n");
}

INSTANTIATE_TEST_SUITE_P(Documents, ReversedBacks,
                         ::testing::Values(ReverseCase{"TwoFrontsOneBack", 150, 2, 1, true},
                                           ReverseCase{"OneOfEach", 100, 1, 1, false},
                                           ReverseCase{"FourFrontsThreeBacks", 400, 4, 3, true},
                                           ReverseCase{"ThreeOfEach", 390, 3, 3, false}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(PrintPath, ReversedPdfBacksHaveTheBlankPageToo)
{
    printer->takes_text = false;
    set_options([](RunOptions& o) { o.reverse_backs = PathChoice::yes; });
    split(400);
    EXPECT_EQ(print(), 0) << out;
    ASSERT_EQ(printer->jobs.size(), 2u);
    EXPECT_EQ(pdf_pages(printer->jobs[0].bytes, directory()), 4);
    // 400 lines give three backs; the fourth page is the blank one.
    EXPECT_EQ(pdf_pages(printer->jobs[1].bytes, directory()), 4);
}

// ---- The front side's job ----

// The turn-over prompt comes only once the printer says the front side's
// job is done; until then the wait says the printer is not ready.
TEST_F(PrintPath, TurnOverPromptWaitsForTheFrontSidesJob)
{
    split(150);
    std::vector<ScreenImage> at_poll;
    // Keeps the screen as it stands at each poll, so a picture shows what the earlier polls left
    // there.
    printer->status_hook = [&](int) {
        at_poll.push_back(console_screen());
        return PRINTER_READY;
    };
    printer->job_status_hook = [&](const PrintJob& job, int count) {
        // Only the front side's job is held up; any other is reported done at once.
        if (job.title != "NOTA.TXT (faz 1)")
            return JobStatus{JobState::completed, {}};
        // Three waiting answers and then a completed one account for the four polls at the
        // turn-over.
        if (count < 4)
            return JobStatus{JobState::waiting, {}};
        console_push_keys("xy");  // the poll takes one, the prompt the other
        return JobStatus{JobState::completed, {}};
    };

    EXPECT_EQ(print(), 0) << out;
    // Fatal, since at_poll is indexed up to the fifth picture below.
    ASSERT_EQ(printer->polls, 5);  // one before the fronts, four at the turn-over
    auto message_at = [&](int poll) {
        std::string text;
        // The message field is 22 columns wide from column 29 on row 15, so the texts compared
        // include their padding. Polls count from 1 and the pictures from 0.
        for (int column = 29; column < 29 + 22; ++column)
            text += static_cast<char>(image_cell(at_poll[poll - 1], column, 15).character);
        return text;
    };
    // Poll 3 is the first with a waiting answer behind it. At poll 5 the message still stands, as
    // the job is reported done only in that round.
    EXPECT_EQ(message_at(3), " PRINTER NOT READY ?  ");
    EXPECT_EQ(message_at(5), " PRINTER NOT READY ?  ");
    EXPECT_EQ(printer->jobs.size(), 2u);
}

struct JobEndCase {
    const char* what;
    int failing_job;  // 1 front, 2 back
    JobState state;
    const char* message;
};
void PrintTo(const JobEndCase& c, std::ostream* out) { *out << c.what; }

class JobsThatFail : public PrintPath, public ::testing::WithParamInterface<JobEndCase> {};

TEST_P(JobsThatFail, EndTheRunWithThePrintersReason)
{
    const JobEndCase& c = GetParam();
    split(150);
    printer->job_status_hook = [&](const PrintJob& job, int) {
        // Jobs are told apart by the end of their title, so only the side named by the case fails
        // and the other completes.
        bool failing = job.title.ends_with("(faz " + std::to_string(c.failing_job) + ")");
        return failing ? JobStatus{c.state, "The printer is not responding."}
                       : JobStatus{JobState::completed, {}};
    };

    EXPECT_EQ(print(), 1);
    EXPECT_EQ(out, std::string(c.message) + "\nListo jefe!\n");
    // A front that fails keeps the back from being sent, leaving one job; when the back fails,
    // both have gone out.
    EXPECT_EQ(printer->jobs.size(), static_cast<std::size_t>(c.failing_job));
    // Given up on, the job is taken off the printer, should it still hold it.
    EXPECT_TRUE(printer->jobs.back().cancelled_after_sent);
    EXPECT_TRUE(run_failed);
    EXPECT_FALSE(file_exists(path("bifola.up")));
    EXPECT_FALSE(file_exists(path("bifola.dwn")));
}

// The back's case shows that its state is still looked at after sending: a job already aborted
// fails the run, though one merely waiting does not hold it up.
INSTANTIATE_TEST_SUITE_P(
    Jobs, JobsThatFail,
    ::testing::Values(
        JobEndCase{"FrontAborted", 1, JobState::aborted,
                   "error de impresora: trabajo abortado (The printer is not responding.)"},
        JobEndCase{"FrontCancelled", 1, JobState::cancelled,
                   "error de impresora: trabajo cancelado (The printer is not responding.)"},
        JobEndCase{"BackAlreadyAborted", 2, JobState::aborted,
                   "error de impresora: trabajo abortado (The printer is not responding.)"}),
    [](const auto& info) { return std::string(info.param.what); });

// After the back side the run does not wait for its job.
TEST_F(PrintPath, BackSidesJobIsNotWaitedFor)
{
    split(150);
    printer->job_status_hook = [&](const PrintJob& job, int) {
        // The back's job never gets past waiting, so a run that waited for it would not end.
        return JobStatus{job.title.ends_with("(faz 1)") ? JobState::completed : JobState::waiting, {}};
    };
    EXPECT_EQ(print(), 0);
    EXPECT_EQ(out, "Listo jefe!\n");
    // One poll before the fronts and one at the turn-over, where the front's job is already done;
    // the waiting back adds none.
    EXPECT_EQ(printer->polls, 2);
}

}  // namespace
