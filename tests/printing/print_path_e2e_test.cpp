// Which printer gets what, in the real program on a private print server:
// text for the raw queue, PDF for the queue with a driver, --text and --pdf
// for either, the backs in reverse, the turn-over that waits for the front
// side's job, and the jobs that the server cancels or gives up on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "print_session.h"
#include "support/cups_server.h"
#include "support/e2e_run.h"
#include "support/pdf_words.h"
#include "support/run_fixture.h"
#include "support/screen_wait.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int page_lines = 72;

SessionOptions options_with(const TempDir& dir, int document_lines, const std::vector<std::string>& flags)
{
    SessionOptions options = run_options(dir, document_lines);
    options.arguments.insert(options.arguments.begin(), flags.begin(), flags.end());
    options.environment["PAPERSIZE"] = "a4";
    return options;
}

// A run through both sides to its end; the jobs the printer got.
std::vector<std::string> print_run(CupsServer& server, TerminalSession& session, std::size_t jobs)
{
    pass_splash_and_layout(session, step_timeout);
    print_both_sides(session);
    EXPECT_EQ(session.wait_exit(step_timeout), 0) << session.standard_output() << session.screen_text();
    EXPECT_EQ(session.standard_output(), "Listo jefe!\n");
    EXPECT_TRUE(server.wait_for_jobs(jobs, step_timeout)) << server.log();
    return server.received();
}

// The words of each page of the PDF in a job the printer got.
std::vector<PdfPage> pdf_pages(const std::string& received, const TempDir& dir, const std::string& name)
{
    std::string path = (dir.path() / name).string();
    write_file(path, pdf_in_job(received));
    EXPECT_EQ(qpdf_check_problems(path), "") << name;
    return read_pdf_words(path);
}

bool has_word(const PdfPage& page, const std::string& text)
{
    for (const PdfWord& word : page.words)
        if (word.text == text)
            return true;
    return false;
}

const PdfWord* first_word(const PdfPage& page, const std::string& text)
{
    for (const PdfWord& word : page.words)
        if (word.text == text)
            return &word;
    return nullptr;
}

// ---- Text or PDF ----

struct QueueCase {
    const char* name;
    bool driver_queue;
    const char* flag;  // "" for none
    bool pdf;
    const char* job_format;
    double width, height;  // of the PDF pages
};
void PrintTo(const QueueCase& c, std::ostream* out) { *out << c.name; }

class QueuesE2E : public testing::TestWithParam<QueueCase> {};

// 150 lines: fronts 1-66 and 133-150, the back 67-132.
TEST_P(QueuesE2E, GetTheSidesAsTheyTakeThem)
{
    const QueueCase& c = GetParam();
    CupsServer server;
    if (c.driver_queue)
        server.make_default(server.driver_queue());
    TempDir dir;
    std::vector<std::string> flags;
    if (*c.flag)
        flags.push_back(c.flag);
    TerminalSession session(options_with(dir, 150, flags));
    std::vector<std::string> received = print_run(server, session, 2);
    ASSERT_EQ(received.size(), 2u);

    std::vector<ServerJob> jobs = server.jobs();
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(jobs[0].title, "DOC.TXT (faz 1)");
    EXPECT_EQ(jobs[1].title, "DOC.TXT (faz 2)");
    for (const ServerJob& job : jobs)
        EXPECT_EQ(job.format, c.job_format);

    if (!c.pdf) {
        EXPECT_EQ(received[0].rfind("\n\n\nlinea 1\nlinea 2\n", 0), 0u) << received[0].substr(0, 100);
        EXPECT_EQ(std::count(received[0].begin(), received[0].end(), '\n'), 2 * page_lines);
        EXPECT_EQ(received[1].rfind("\n\n\nlinea 67\n", 0), 0u) << received[1].substr(0, 100);
        EXPECT_EQ(std::count(received[1].begin(), received[1].end(), '\n'), page_lines);
        return;
    }
    std::vector<PdfPage> fronts = pdf_pages(received[0], dir, "fronts.pdf");
    std::vector<PdfPage> backs = pdf_pages(received[1], dir, "backs.pdf");
    ASSERT_EQ(fronts.size(), 2u);
    ASSERT_EQ(backs.size(), 1u);
    for (const PdfPage* page : {&fronts[0], &fronts[1], &backs[0]}) {
        EXPECT_NEAR(page->width, c.width, 1);
        EXPECT_NEAR(page->height, c.height, 1);
    }
    EXPECT_TRUE(has_word(fronts[0], "1") && has_word(fronts[0], "66"));
    EXPECT_TRUE(has_word(fronts[1], "133") && has_word(fronts[1], "150"));
    EXPECT_TRUE(has_word(backs[0], "67") && has_word(backs[0], "132"));
    // The same grid on both sides: the first line of text at the same place.
    const PdfWord* front_first = first_word(fronts[0], "linea");
    const PdfWord* back_first = first_word(backs[0], "linea");
    ASSERT_TRUE(front_first && back_first);
    EXPECT_NEAR(front_first->x_min, back_first->x_min, 0.01);
    EXPECT_NEAR(front_first->y_min, back_first->y_min, 0.01);
}

INSTANTIATE_TEST_SUITE_P(
    Queues, QueuesE2E,
    testing::Values(QueueCase{"DriverGetsPdfOnItsPaper", true, "", true, "application/pdf", 612, 792},
                    QueueCase{"TextToTheDriver", true, "--text", false, "application/vnd.cups-raw", 0, 0},
                    QueueCase{"PdfToTheRawQueueOnTheSystemsPaper", false, "--pdf", true, "application/pdf",
                              595.3, 841.9},
                    QueueCase{"PdfOnTheMediaAskedFor", true, "--media=Legal", true, "application/pdf", 612,
                              1008}),
    [](const testing::TestParamInfo<QueueCase>& info) { return info.param.name; });

// ---- The backs last to first ----

struct ReverseCase {
    const char* name;
    bool driver_queue;
};
void PrintTo(const ReverseCase& c, std::ostream* out) { *out << c.name; }

class ReverseBacksE2E : public testing::TestWithParam<ReverseCase> {};

// 400 lines: four fronts, three backs (67-132, 199-264, 331-396). The backs
// go last to first after a blank page, so each lands on its own front when
// the printer stacks them in reverse.
TEST_P(ReverseBacksE2E, GoLastToFirstAfterABlankPage)
{
    const ReverseCase& c = GetParam();
    CupsServer server;
    if (c.driver_queue)
        server.make_default(server.driver_queue());
    TempDir dir;
    TerminalSession session(options_with(dir, 400, {"--reverse-backs"}));
    std::vector<std::string> received = print_run(server, session, 2);
    ASSERT_EQ(received.size(), 2u);

    if (!c.driver_queue) {
        const std::string& backs = received[1];
        EXPECT_EQ(backs.rfind(std::string(page_lines, '\n') + "\n\n\nlinea 331\n", 0), 0u) << backs.substr(0, 100);
        std::size_t third = backs.find("linea 331\n"), second = backs.find("linea 199\n"),
                    first = backs.find("linea 67\n");
        EXPECT_TRUE(third < second && second < first && first != std::string::npos);
        EXPECT_EQ(std::count(backs.begin(), backs.end(), '\n'), 4 * page_lines);
        EXPECT_EQ(received[0].find("linea 67\n"), std::string::npos);
    } else {
        std::vector<PdfPage> backs = pdf_pages(received[1], dir, "backs.pdf");
        ASSERT_EQ(backs.size(), 4u);
        EXPECT_TRUE(backs[0].words.empty());
        EXPECT_TRUE(has_word(backs[1], "331"));
        EXPECT_TRUE(has_word(backs[2], "199"));
        EXPECT_TRUE(has_word(backs[3], "67"));
        EXPECT_EQ(pdf_pages(received[0], dir, "fronts.pdf").size(), 4u);
    }
    // Every line counted once: the run ends at 100.00, with "Ok".
    ScreenFixture end = print_screen("504", "3    ", '2');
    put_text(end, 26, 12, std::string(30, '\xDB'), light_red);
    put_text(end, 47, 18, "0    ", light_red);
    put_text(end, 49, 19, "100.00", light_red);
    put_text(end, 1, 22, "Ok", light_red);
    EXPECT_EQ(compare_screen(end, last_screen_showing(session, dir, "Ok", 1, 22)), "");
}

INSTANTIATE_TEST_SUITE_P(Queues, ReverseBacksE2E,
                         testing::Values(ReverseCase{"RawText", false}, ReverseCase{"DriverPdf", true}),
                         [](const testing::TestParamInfo<ReverseCase>& info) { return info.param.name; });

// ---- The front side's job ----

// The front side's final figures reach the terminal before the turn-over
// screen replaces them.
TEST(PrintPathE2E, FrontSidesLastProgressIsDrawn)
{
    CupsServer server;
    TempDir dir;
    TerminalSession session(options_with(dir, 150, {}));
    print_run(server, session, 2);
    ScreenFixture front_done = print_screen("216", "1    ", '1');
    put_text(front_done, 26, 12, std::string(20, '\xDB') + std::string(10, '\xB2'), light_red);
    put_text(front_done, 47, 18, "0    ", light_red);
    put_text(front_done, 49, 19, "66.67", light_red);
    EXPECT_EQ(compare_screen(front_done, last_screen_showing(session, dir, "66.67", 49, 19)), "");
}

// The queue's printer refuses the connection and the server gives up on
// the front side's job a few seconds later: the turn-over says the printer
// is not ready until then, and the run ends with the server's reason.
TEST(PrintPathE2E, FrontSideTheServerAbortsFailsTheRun)
{
    CupsServer server;
    server.make_default(server.add_failing_queue());
    TempDir dir;
    TerminalSession session(options_with(dir, 150, {}));
    pass_splash_and_layout(session, step_timeout);
    ASSERT_TRUE(wait_for_message(session, prompt)) << session.screen_text();
    session.send(" ");
    ASSERT_TRUE(session.wait_for_text("PREPARE LA IMPRESORA", step_timeout)) << session.screen_text();
    ASSERT_TRUE(wait_for_message(session, not_ready)) << session.screen_text();
    const ScreenFixture waiting = turn_screen(not_ready, blinking_light_red);
    EXPECT_EQ(compare_screen(waiting, screen_once_matching(session, waiting)), "");

    EXPECT_EQ(expect_failed_run(session, dir), "error de impresora: trabajo abortado (The printer is not responding.)")
        << server.log();
    std::vector<ServerJob> jobs = server.jobs();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].state, "aborted");
}

// ---- Faults found once the front side begins ----

struct FrontSideFaultCase {
    const char* name;
    std::string (*queue)(CupsServer&);  // makes the default queue; its name
    std::vector<std::string> flags;
    bool without_fonts;
    const char* message;  // the run's message, or the part of it given
    bool whole_message;
    const char* job_state;  // of the one job the server knows of; none: no job
};
void PrintTo(const FrontSideFaultCase& c, std::ostream* out) { *out << c.name; }

const std::vector<FrontSideFaultCase> front_side_faults{
    // The driver's filter fails: the server stops the front side's job and
    // leaves it in the queue. The run ends with the server's reason and
    // takes the job off the queue, which would otherwise print it once
    // restarted.
    {"FilterFailsAndItsJobIsTakenOffTheQueue",
     [](CupsServer& server) { return server.add_failing_filter_queue(); }, {}, false,
     "error de impresora: trabajo abortado (Filter failed)", true, "canceled"},
    // The Generic PDF Printer has no A3: pages drawn for it would come out
    // shrunk on its Letter. The run says so before anything is sent.
    {"PaperTheDriverDoesNotListIsRefusedBeforeAnythingIsSent",
     [](CupsServer& server) { return server.driver_queue(); }, {"--media=A3"}, false,
     "ERROR: la impresora no tiene papel A3", true, nullptr},
    // No font to draw the pages in: the run says so before anything is sent.
    {"NoFontForThePdfPagesPrintsNothing", [](CupsServer& server) { return server.driver_queue(); }, {},
     true, "DejaVu Sans Mono", false, nullptr},
};

class FrontSideFaultE2E : public testing::TestWithParam<FrontSideFaultCase> {};

// The key at the prompt starts the front side, and the run fails with the
// page files gone and no job left in the queue.
TEST_P(FrontSideFaultE2E, FailsTheRunWithNothingLeftToPrint)
{
    const FrontSideFaultCase& c = GetParam();
    CupsServer server;
    server.make_default(c.queue(server));
    TempDir dir;
    SessionOptions options = options_with(dir, 150, c.flags);
    if (c.without_fonts) {
        std::string config = (dir.path() / "fonts.conf").string();
        std::ofstream(config) << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
        options.environment["FONTCONFIG_FILE"] = config;
    }
    TerminalSession session(options);
    pass_splash_and_layout(session, step_timeout);
    ASSERT_TRUE(wait_for_message(session, prompt)) << session.screen_text();
    session.send(" ");

    const std::string message = expect_failed_run(session, dir);
    if (c.whole_message)
        EXPECT_EQ(message, c.message) << server.log();
    else
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
    std::vector<ServerJob> jobs = server.jobs();
    if (c.job_state) {
        ASSERT_EQ(jobs.size(), 1u);
        EXPECT_EQ(jobs[0].state, c.job_state);
    } else {
        EXPECT_TRUE(jobs.empty());
    }
    CommandOutput queued = run_command({"lpstat", "-h", server.socket_path(), "-o"});
    EXPECT_EQ(queued.status, 0);
    EXPECT_EQ(queued.out, "") << "a job left in the queue";
}

INSTANTIATE_TEST_SUITE_P(Faults, FrontSideFaultE2E, testing::ValuesIn(front_side_faults),
                         [](const testing::TestParamInfo<FrontSideFaultCase>& info) { return info.param.name; });

// Someone cancels the front side's job while the queue holds it.
TEST(PrintPathE2E, FrontSideCancelledInTheQueueFailsTheRun)
{
    CupsServer server;
    TempDir dir;
    TerminalSession session(options_with(dir, 150, {}));
    pass_splash_and_layout(session, step_timeout);
    ASSERT_TRUE(wait_for_message(session, prompt)) << session.screen_text();
    server.disable();
    session.send(" ");
    ASSERT_TRUE(session.wait_for_text("PREPARE LA IMPRESORA", step_timeout)) << session.screen_text();
    ASSERT_TRUE(wait_for_message(session, not_ready)) << session.screen_text();
    server.cancel_jobs();

    const std::string message = expect_failed_run(session, dir);
    EXPECT_EQ(message.rfind("error de impresora: trabajo cancelado", 0), 0u) << message;
    EXPECT_TRUE(server.received().empty());
}

}  // namespace
