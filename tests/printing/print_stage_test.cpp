// The print stage with an in-memory printer: what reaches the printer, in
// which jobs, the screens on the way, and the ways out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "console/console.h"
#include "run/page_layout.h"
#include "pagination/split_document.h"
#include "print_checks.h"
#include "print_server/printer.h"
#include "printing/print_screen.h"
#include "printing/print_stage.h"
#include "program/run_program.h"
#include "printing/turn_screen.h"
#include "printing/wait_for_printer.h"
#include "run/program_exit.h"
#include "run/run_state.h"
#include "support/memory_printer.h"
#include "support/run_fixture.h"
#include "support/screen_fixture.h"

namespace {

// Counts newline characters, so a last line without one is not counted; the expected 144 or 72
// lines hold when each line sent to the printer ends in a newline.
std::size_t line_count(const std::string& text)
{
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// The format must take exactly one long long, as "%lld" does, because snprintf cannot check it
// here. Text beyond 31 characters would be cut.
std::string printf_text(const char* format, long long value)
{
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// The print image as it should look with its fields written in light red.
ScreenFixture expected_print_screen(char side, int full_cells, int remaining,
                                    const std::string& percent)
{
    // The counters are read at the moment of the call, so the document has to be split first; the
    // split's totals are part of the picture.
    constexpr std::uint8_t red = 0x0C;
    ScreenFixture screen = load_screen_fixture("printing/fixtures/print.screen");
    put_text(screen, 42, 7, printf_text("%lld", counters.lines_written), red);
    // The left-aligned width of 5 matters: 1 becomes "1    ", and its blanks are compared too, so
    // leftovers of a longer text in those cells would show as a difference.
    put_text(screen, 42, 8, printf_text("%-5lld", counters.back_pages_written), red);
    put_text(screen, 43, 17, std::string(1, side), red);
    // The bar is 30 cells wide: 17 full cells give 17 of \xDB and then 13 of \xB2. full_cells must
    // stay within 0 to 30, since a negative count would turn into a huge size_t.
    put_text(screen, 26, 12,
             std::string(static_cast<std::size_t>(full_cells), '\xDB') +
                 std::string(static_cast<std::size_t>(30 - full_cells), '\xB2'),
             red);
    put_text(screen, 47, 18, printf_text("%-5lld", remaining), red);
    put_text(screen, 49, 19, percent, red);
    return screen;
}

// Tests call split() first, then set the printer's hooks and queue the keys, then call print().
// Keys are queued ahead because print() does not return until the run has ended.
class PrintStage : public PrinterRun {
protected:
    // Splits the document as the run does and keeps what the page files hold.
    void split(const std::string& text)
    {
        open_document(text);
        split_document();
        // Both sides are copied now because a run that prints to its end, or fails, deletes the
        // page files; the copies are what the jobs are compared with afterwards.
        front = read_file(path("bifola.up"));
        back = read_file(path("bifola.dwn"));
    }

    // Runs the print stage to the end of the program; returns the status.
    int print()
    {
        testing::internal::CaptureStdout();
        // The run ends by throwing ProgramExit. If print_and_finish() returned without it, the
        // status would stay -1, which matches neither the 0 nor the 1 the tests expect.
        int status = -1;
        try {
            print_and_finish();
        } catch (const ProgramExit& exit) {
            status = exit.status;
        }
        out = testing::internal::GetCapturedStdout();
        return status;
    }

    std::string front, back, out;
};

// Pages are 72 lines long. With lines400, 4 front pages (288 lines) and 3 back pages (216) make
// 504 lines, so the fronts end at 288/504 = 57.14 % and 30 * 288 / 504 = 17 full cells, rounded
// down.
struct TwoSideCase {
    const char* what;
    int document_lines;
    std::size_t front_lines, back_lines;
    std::int64_t lines_written;
    // Compared with counters.back_pages_written, so it follows the backs: 3 for lines400, although
    // that document has 4 front pages.
    std::int32_t sheet_count;
    // The figures when the front side ends.
    int front_cells;
    // Can already be 0 with backs still to print: lines150 shows 0 when 72 of its 216 lines are
    // left.
    int front_remaining;
    const char* front_percent;
};
// googletest finds this by argument lookup and prints the case's name; without it a failure would
// show the struct as raw bytes.
void PrintTo(const TwoSideCase& c, std::ostream* out) { *out << c.what; }

class TwoSides : public PrintStage, public ::testing::WithParamInterface<TwoSideCase> {};

TEST_P(TwoSides, FrontsThenBacksEachLineOnce)
{
    const TwoSideCase& c = GetParam();
    split(numbered_lines(c.document_lines));
    ASSERT_EQ(counters.lines_written, c.lines_written);
    ASSERT_EQ(counters.back_pages_written, c.sheet_count);

    ScreenImage front_done{}, back_done{}, at_second_wait{};
    // The job is already in printer->jobs when this hook runs, so a size of 1 means the front side
    // is the one finishing.
    printer->on_finish = [&](const PrintJob&) {
        if (printer->jobs.size() == 1) {
            front_done = console_screen();
            console_push_keys("cd");  // typed while the front side was printing
        } else {
            back_done = console_screen();
        }
    };
    // Polls count from 1, one for each wait here as the printer is always ready. The second poll
    // comes before the prompt is written, so the screen matches the turn-over picture with no
    // message in it.
    printer->status_hook = [&](int poll) {
        if (poll == 2)
            at_second_wait = console_screen();
        return PRINTER_READY;
    };
    // A wait with a ready printer takes two keys: "a" goes to the poll and "b" answers the prompt.
    console_push_keys("ab");

    EXPECT_EQ(print(), 0);
    EXPECT_EQ(out, "Listo jefe!\n");

    ASSERT_EQ(printer->jobs.size(), 2u);
    const PrintJob& fronts = printer->jobs[0];
    const PrintJob& backs = printer->jobs[1];
    EXPECT_EQ(fronts.title, "NOTA.TXT (faz 1)");
    EXPECT_EQ(backs.title, "NOTA.TXT (faz 2)");
    EXPECT_TRUE(fronts.finished && backs.finished);
    EXPECT_EQ(line_count(fronts.bytes), c.front_lines);
    EXPECT_EQ(line_count(backs.bytes), c.back_lines);
    // Compared inside EXPECT_TRUE, so a mismatch prints the short message instead of both sides in
    // full.
    EXPECT_TRUE(fronts.bytes == printed_form(front)) << "front side differs from bifola.up";
    EXPECT_TRUE(backs.bytes == printed_form(back)) << "back side differs from bifola.dwn";
    EXPECT_EQ(counters.lines_printed, counters.lines_written);
    EXPECT_EQ(printer->polls, 2);
    EXPECT_FALSE(console_key_waiting());  // "cd" went to the second wait

    std::string differences = compare_screen(
        expected_print_screen('1', c.front_cells, c.front_remaining, c.front_percent), front_done);
    EXPECT_TRUE(differences.empty()) << "after the front side:\n" << differences;
    differences = compare_screen(load_screen_fixture("printing/fixtures/turn.screen"),
                                 at_second_wait);
    EXPECT_TRUE(differences.empty()) << "at the turn-over:\n" << differences;
    // The bar and the percentage run over both sides together and do not restart at the turn-over,
    // so full figures are due when the backs end.
    differences = compare_screen(expected_print_screen('2', 30, 0, "100.00"), back_done);
    EXPECT_TRUE(differences.empty()) << "after the back side:\n" << differences;

    EXPECT_FALSE(file_exists(path("bifola.up")));
    EXPECT_FALSE(file_exists(path("bifola.dwn")));
}

INSTANTIATE_TEST_SUITE_P(
    Documents, TwoSides,
    ::testing::Values(TwoSideCase{"lines150", 150, 144, 72, 216, 1, 20, 0, "66.67"},
                      TwoSideCase{"lines400", 400, 288, 216, 504, 3, 17, 1, "57.14"}),
    [](const auto& info) { return std::string(info.param.what); });

// Ten lines fill one front page, padded to 72 lines, and leave the back file empty. An empty back
// means no second job and no second wait, so two keys are enough for the whole run.
TEST_F(PrintStage, OnePageDocumentPrintsOneSideAndFinishes)
{
    split(numbered_lines(10));
    ASSERT_EQ(counters.lines_written, 72);
    ASSERT_EQ(counters.back_pages_written, 0);
    ASSERT_EQ(back, "");
    ScreenImage done{};
    printer->on_finish = [&](const PrintJob&) { done = console_screen(); };
    console_push_keys("ab");

    EXPECT_EQ(print(), 0);
    EXPECT_EQ(out, "Listo jefe!\n");
    ASSERT_EQ(printer->jobs.size(), 1u);  // no second side
    EXPECT_TRUE(printer->jobs[0].finished);
    EXPECT_TRUE(printer->jobs[0].bytes == printed_form(front));
    EXPECT_EQ(counters.lines_printed, 72);
    EXPECT_EQ(printer->polls, 1);  // no turn-over wait
    std::string differences = compare_screen(expected_print_screen('1', 30, 0, "100.00"), done);
    EXPECT_TRUE(differences.empty()) << differences;
}

TEST_F(PrintStage, LinesLongerThan198CharactersGoOutWholeOnce)
{
    // The layout has to be widened before the split, which is what writes these lines to the page
    // files.
    page_layout.page_width = 200;
    page_layout.text_end_column = 200;
    // 120 + 1 + 78 + 1 = 200 characters. The NUL would cut the line short wherever it were handled
    // as a C string, and \xFF held in a signed char equals -1, the usual value of EOF.
    std::string long_line = std::string(120, 'a') + '\0' + std::string(78, 'b') + '\xFF';
    ASSERT_EQ(long_line.size(), 200u);
    // The two long lines and 68 numbered ones make 70, too many for one page's text, so a back
    // page follows: 72 + 72 = 144 lines.
    split(long_line + "\n" + long_line + "\n" + numbered_lines(68));
    ASSERT_EQ(counters.lines_written, 144);
    ASSERT_NE(front.find(long_line + "\r\n"), std::string::npos);
    console_push_keys("abcd");

    EXPECT_EQ(print(), 0);
    ASSERT_EQ(printer->jobs.size(), 2u);
    EXPECT_TRUE(printer->jobs[0].bytes == printed_form(front));
    EXPECT_TRUE(printer->jobs[1].bytes == printed_form(back));  // its last lines included
    EXPECT_EQ(line_count(printer->jobs[1].bytes), 72u);
    EXPECT_EQ(counters.lines_printed, 144);
}

struct TypedKeysCase {
    const char* what;
    const char* typed;        // during the front side
    int second_wait_status;   // what the printer says from then on
    bool escape;              // the run ends at the second wait
};
void PrintTo(const TypedKeysCase& c, std::ostream* out) { *out << c.what; }

class KeysTypedDuringTheFrontSide : public PrintStage,
                                    public ::testing::WithParamInterface<TypedKeysCase> {};

TEST_P(KeysTypedDuringTheFrontSide, AreTakenByTheNextWait)
{
    const TypedKeysCase& c = GetParam();
    split(numbered_lines(150));
    bool typed = false;
    // The hook runs on each write; the flag has the keys typed once, while the front side is on
    // its way, and not again with later writes or the back side.
    printer->on_write = [&](const PrintJob&) {
        if (!typed) {
            typed = true;
            console_push_keys(c.typed);
        }
    };
    // The first poll must find the printer ready so that "ab" gets the front side going; the
    // case's status applies from the turn-over on.
    printer->status_hook = [&](int poll) { return poll == 1 ? PRINTER_READY : c.second_wait_status; };
    console_push_keys("ab");

    // Leaving with ESC is no failure: the status is 0 as for a full run, and the output and the
    // kept page files tell the two apart.
    EXPECT_EQ(print(), 0);
    if (c.escape) {
        EXPECT_EQ(out, "ESCAPE\n");
        ASSERT_EQ(printer->jobs.size(), 1u);
        EXPECT_TRUE(printer->jobs[0].finished);  // the front side went out whole
        EXPECT_EQ(counters.lines_printed, 144);
        // ESC keeps the page files.
        EXPECT_EQ(read_file(path("bifola.up")), front);
        EXPECT_EQ(read_file(path("bifola.dwn")), back);
    } else {
        EXPECT_EQ(out, "Listo jefe!\n");
        ASSERT_EQ(printer->jobs.size(), 2u);
        EXPECT_EQ(counters.lines_printed, counters.lines_written);
        EXPECT_FALSE(file_exists(path("bifola.up")));
    }
}

// Where ESC falls decides the outcome. Taken by a poll, ready or not, it ends the run, and other
// keys before it are passed over while the printer is not ready. In "x\x1b" with a ready printer
// the poll takes the x, and ESC then counts as any key at the prompt, so the backs are printed.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeysTypedDuringTheFrontSide,
    ::testing::Values(
        TypedKeysCase{"EscWhileNotReady", "\x1b", 0x10, true},
        TypedKeysCase{"EscAfterOtherKeysWhileNotReady", "xyz\x1b", 0x10, true},
        TypedKeysCase{"EscTakenByTheReadyPoll", "\x1b", PRINTER_READY, true},
        TypedKeysCase{"EscAnsweringThePrompt", "x\x1b", PRINTER_READY, false}),
    [](const auto& info) { return std::string(info.param.what); });

// The same way out at the first wait: no job has been opened yet, so nothing reaches the printer
// and no line is counted as printed.
TEST_F(PrintStage, EscBeforeTheFirstSideLeavesThePageFiles)
{
    split(numbered_lines(150));
    printer->statuses = {0x10};
    console_push_keys("\x1b");
    EXPECT_EQ(print(), 0);
    EXPECT_EQ(out, "ESCAPE\n");
    EXPECT_TRUE(printer->jobs.empty());
    EXPECT_EQ(counters.lines_printed, 0);
    EXPECT_EQ(read_file(path("bifola.up")), front);
    EXPECT_EQ(read_file(path("bifola.dwn")), back);
}

// arrange is a plain function pointer, so the cases' lambdas must capture nothing; what they
// change is the printer state passed in, after the split and before the run.
struct PrinterFault {
    const char* what;
    void (*arrange)(MemoryPrinterState&);
};
void PrintTo(const PrinterFault& c, std::ostream* out) { *out << c.what; }

class PrinterFaults : public PrintStage, public ::testing::WithParamInterface<PrinterFault> {};

TEST_P(PrinterFaults, AreReportedAndEndTheRunWithStatus1)
{
    split(numbered_lines(150));
    GetParam().arrange(*printer);
    console_push_keys("abcd");

    EXPECT_EQ(print(), 1);
    EXPECT_EQ(out.find("error de impresora"), 0u) << out;
    EXPECT_NE(out.find("printer on fire"), std::string::npos) << out;
    EXPECT_NE(out.find("Listo jefe!\n"), std::string::npos) << out;
    EXPECT_TRUE(run_failed);
    // At most one and not exactly one, because a refused job need not leave an entry while the
    // other two faults strike a job already begun.
    EXPECT_LE(printer->jobs.size(), 1u);  // the back side was never started
    // One poll shows that the run stopped before the turn-over wait, with "cd" never needed.
    EXPECT_EQ(printer->polls, 1);
    // Released before the loop, so the jobs are judged as they stand once the program has let go
    // of the printer.
    printer_release();
    for (const PrintJob& job : printer->jobs)  // a job that failed is not left to print
        EXPECT_TRUE(!job.finished && job.cancelled);
    EXPECT_FALSE(file_exists(path("bifola.up")));
    EXPECT_FALSE(file_exists(path("bifola.dwn")));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, PrinterFaults,
    ::testing::Values(
        PrinterFault{"JobRefused", [](MemoryPrinterState& p) { p.refuse_jobs = true; }},
        PrinterFault{"FailsWhileSending", [](MemoryPrinterState& p) { p.fail_after_bytes = 300; }},
        PrinterFault{"FailsToComplete", [](MemoryPrinterState& p) { p.fail_finish = true; }}),
    [](const auto& info) { return std::string(info.param.what); });

// The file is removed after the split, so the fault appears when the backs are due: the front job
// has finished and stays so, and the run still ends with status 1.
TEST_F(PrintStage, MissingBackPageFileIsReported)
{
    split(numbered_lines(150));
    ASSERT_EQ(std::remove(path("bifola.dwn").c_str()), 0);
    console_push_keys("abcd");

    EXPECT_EQ(print(), 1);
    EXPECT_EQ(out.find("no puedo abrir bifola.dwn ("), 0u) << out;
    EXPECT_NE(out.find("Listo jefe!\n"), std::string::npos) << out;
    ASSERT_EQ(printer->jobs.size(), 1u);
    EXPECT_TRUE(printer->jobs[0].finished);
}

}  // namespace
