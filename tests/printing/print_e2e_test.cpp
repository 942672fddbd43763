// The print stage in the real program: the bifola binary in a
// pseudo-terminal read by a terminal emulator, printing through a private
// print server (cupsd on a Unix socket of its own, a raw queue whose printer
// records on loopback what reaches it).
//
// Each run gets its own temporary directory as TMPDIR, which takes the page
// files. CUPS_SERVER comes from the CupsServer of the test, which sets it in
// the test's environment before the program is started.
//
// To hold the program on a screen that it would otherwise leave at once,
// the tests freeze the print server (CupsServer::pause): the program then
// waits in its first request of the side, with the print screen up.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/cups_server.h"
#include "support/e2e_run.h"
#include "support/run_fixture.h"
#include "support/screen_fixture.h"
#include "support/terminal_session.h"
#include "print_session.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// ---- What reaches the printer ----

struct DocumentCase {
    const char* name;
    int document_lines;
    int front_lines, back_lines;  // of the page files
    const char* lines_written;    // as the print screen shows them
    const char* sheet_count;
};
void PrintTo(const DocumentCase& c, std::ostream* out) { *out << c.name; }

class PrintedDocumentE2E : public testing::TestWithParam<DocumentCase> {};

// The page files are taken from a run that stops at the printer wait (the
// queue stopped, then ESC), so what the printer gets is checked against the
// program's own page files, not against its printing.
TEST_P(PrintedDocumentE2E, EachSideIsOneJobHoldingItsPageFileWithLineFeeds)
{
    const DocumentCase& c = GetParam();
    const bool two_sides = c.back_lines > 0;
    CupsServer server;

    server.disable();
    TempDir first;
    std::string front, back;
    {
        TerminalSession session(run_options(first, c.document_lines));
        pass_splash_and_layout(session, step_timeout);
        ASSERT_TRUE(wait_for_message(session, not_ready)) << session.screen_text();
        session.send(escape);
        ASSERT_EQ(session.wait_exit(step_timeout), 0);
        EXPECT_EQ(session.standard_output(), "ESCAPE\n");
        front = file_text(first.front());
        back = file_text(first.back());
        ASSERT_EQ(count_lines(front), c.front_lines);
        ASSERT_EQ(count_lines(back), c.back_lines);
    }
    server.enable();

    TempDir dir;
    TerminalSession session(run_options(dir, c.document_lines));
    pass_splash_and_layout(session, step_timeout);
    if (two_sides) {
        print_both_sides(session);
    } else {
        ASSERT_TRUE(wait_for_message(session, prompt)) << session.screen_text();
        session.send(" ");
    }
    ASSERT_EQ(session.wait_exit(step_timeout), 0) << session.standard_output() << session.screen_text();
    EXPECT_EQ(session.standard_output(), "Listo jefe!\n");
    EXPECT_EQ(session.standard_error(), "");
    EXPECT_FALSE(fs::exists(dir.front()));
    EXPECT_FALSE(fs::exists(dir.back()));

    const std::size_t job_count = two_sides ? 2 : 1;
    ASSERT_TRUE(server.wait_for_jobs(job_count, step_timeout)) << server.log();
    std::vector<std::string> received = server.received();
    ASSERT_EQ(received.size(), job_count);
    EXPECT_TRUE(received[0] == printed_form(front))
        << "front side: " << received[0].size() << " bytes, " << printed_form(front).size() << " expected";
    if (two_sides) {
        EXPECT_TRUE(received[1] == printed_form(back))
            << "back side: " << received[1].size() << " bytes, " << printed_form(back).size() << " expected";
    }

    // The program has ended: every job it made is on the server's list.
    std::vector<ServerJob> jobs = server.jobs();
    ASSERT_EQ(jobs.size(), job_count);
    EXPECT_EQ(jobs[0].title, "DOC.TXT (faz 1)");
    if (two_sides) {
        EXPECT_EQ(jobs[1].title, "DOC.TXT (faz 2)");
    }
    for (const ServerJob& job : jobs)
        EXPECT_EQ(job.format, "application/vnd.cups-raw") << job.title;

    const std::string terminal = session.terminal_output();
    EXPECT_EQ(terminal.find("PREPARE LA IMPRESORA") != std::string::npos, two_sides)
        << "the turn-over screen is shown only when there is a second side";

    // The last screen before the finish: every line printed (the whole bar,
    // no sheet left, 100.00) and, after a second side, "Ok" on row 22.
    ScreenFixture end = print_screen(c.lines_written, c.sheet_count, two_sides ? '2' : '1');
    put_text(end, 26, 12, std::string(30, '\xDB'), light_red);
    put_text(end, 47, 18, "0    ", light_red);
    put_text(end, 49, 19, "100.00", light_red);
    if (two_sides) {
        put_text(end, 1, 22, "Ok", light_red);
        EXPECT_EQ(compare_screen(end, last_screen_showing(session, dir, "Ok", 1, 22)), "");
    } else {
        EXPECT_EQ(terminal.find("Ok"), std::string::npos) << "\"Ok\" after the only side";
        EXPECT_EQ(compare_screen(end, last_screen_showing(session, dir, "100.00", 49, 19)), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Documents, PrintedDocumentE2E,
                         testing::Values(DocumentCase{"FourHundredLines", 400, 288, 216, "504", "3    "},
                                         DocumentCase{"OnePage", 10, 72, 0, "72", "0    "},
                                         DocumentCase{"Empty", 0, 72, 0, "72", "0    "}),
                         [](const testing::TestParamInfo<DocumentCase>& info) { return info.param.name; });

// ---- The printer waits ----

struct NotReadyCase {
    const char* name;
    void (CupsServer::*make_not_ready)();
    void (CupsServer::*make_ready)();
};
void PrintTo(const NotReadyCase& c, std::ostream* out) { *out << c.name; }

class PrinterWaitE2E : public testing::TestWithParam<NotReadyCase> {};

// A queue that is not ready holds the run at the split screen with the
// blinking message; once it is ready the prompt covers the message, and
// only a key pressed after that starts the printing.
TEST_P(PrinterWaitE2E, MessageUntilTheQueueIsReadyThenPromptUntilAKey)
{
    const NotReadyCase& c = GetParam();
    CupsServer server;
    (server.*c.make_not_ready)();
    TempDir dir;
    TerminalSession session(run_options(dir, 150));
    pass_splash_and_layout(session, step_timeout);

    ASSERT_TRUE(wait_for_message(session, not_ready)) << session.screen_text();
    EXPECT_EQ(compare_screen(split_screen("216", "1    ", not_ready, blinking_light_red), session.screen()),
              "");
    // A key other than ESC is taken and has no effect.
    session.send("x");
    session.settle(500ms);
    EXPECT_TRUE(session.running());
    EXPECT_TRUE(session.wait_for_text_at(not_ready, 29, 15, 0ms));

    (server.*c.make_ready)();
    ASSERT_TRUE(wait_for_message(session, prompt)) << session.screen_text();
    EXPECT_EQ(compare_screen(split_screen("216", "1    ", prompt, light_red), session.screen()), "");
    // The "x" was not kept for the prompt: the program still waits.
    session.settle(500ms);
    EXPECT_TRUE(session.running());
    EXPECT_TRUE(session.wait_for_text_at(prompt, 29, 15, 0ms)) << session.screen_text();
    EXPECT_TRUE(server.received().empty());

    session.send(" ");
    ASSERT_TRUE(session.wait_for_text("PREPARE LA IMPRESORA", step_timeout)) << session.screen_text();
    ASSERT_TRUE(wait_for_message(session, prompt)) << session.screen_text();
    session.send(" ");
    EXPECT_EQ(session.wait_exit(step_timeout), 0) << session.standard_output();
    EXPECT_EQ(session.standard_output(), "Listo jefe!\n");
    EXPECT_TRUE(server.wait_for_jobs(2, step_timeout)) << server.log();
}

INSTANTIATE_TEST_SUITE_P(Queue, PrinterWaitE2E,
                         testing::Values(NotReadyCase{"Disabled", &CupsServer::disable, &CupsServer::enable},
                                         NotReadyCase{"Rejecting", &CupsServer::reject, &CupsServer::accept}),
                         [](const testing::TestParamInfo<NotReadyCase>& info) { return info.param.name; });

// ---- The screens of the print stage ----

// One run of 400 lines, held at the start of each side by the frozen
// server: the print screen for side 1, the turn-over screen at its prompt,
// and the print screen for side 2.
TEST(PrintE2E, EachScreenOfTheStageMatchesItsPicture)
{
    CupsServer server;
    TempDir dir;
    TerminalSession session(run_options(dir, 400));
    pass_splash_and_layout(session, step_timeout);
    ASSERT_TRUE(wait_for_message(session, prompt)) << session.screen_text();

    server.pause();
    session.send(" ");
    bool held = wait_for_side(session, '1');
    EXPECT_EQ(compare_screen(print_screen("504", "3    ", '1'), session.screen()), "");
    server.resume();
    ASSERT_TRUE(held) << session.screen_text();

    ASSERT_TRUE(session.wait_for_text("PREPARE LA IMPRESORA", step_timeout)) << session.screen_text();
    ASSERT_TRUE(wait_for_message(session, prompt)) << session.screen_text();
    EXPECT_EQ(compare_screen(turn_screen(prompt, light_red), session.screen()), "");
    EXPECT_FALSE(session.cursor_visible());

    server.pause();
    session.send(" ");
    held = wait_for_side(session, '2');
    EXPECT_EQ(compare_screen(print_screen("504", "3    ", '2'), session.screen()), "");
    server.resume();
    ASSERT_TRUE(held) << session.screen_text();

    ASSERT_EQ(session.wait_exit(step_timeout), 0) << session.standard_output();
    EXPECT_TRUE(server.wait_for_jobs(2, step_timeout)) << server.log();
}

// ---- Ways out at the turn-over ----

struct TurnOverCase {
    const char* name;
    bool stop_server;  // the server goes away while the program waits
};
void PrintTo(const TurnOverCase& c, std::ostream* out) { *out << c.name; }

class TurnOverWaitE2E : public testing::TestWithParam<TurnOverCase> {};

// The queue is stopped once the front side's job has been taken: the
// turn-over wait finds the printer not ready, and keeps finding it so when
// the server is gone (a time-out). ESC ends the run there and leaves the
// page files.
TEST_P(TurnOverWaitE2E, NotReadyUntilEscapeWhichLeavesThePageFiles)
{
    const TurnOverCase& c = GetParam();
    CupsServer server;
    TempDir dir;
    TerminalSession session(run_options(dir, 400));
    pass_splash_and_layout(session, step_timeout);
    ASSERT_TRUE(wait_for_message(session, prompt)) << session.screen_text();
    // A stopped queue still takes jobs; it holds them.
    server.disable();
    session.send(" ");
    ASSERT_TRUE(session.wait_for_text("PREPARE LA IMPRESORA", step_timeout)) << session.screen_text();
    ASSERT_TRUE(wait_for_message(session, not_ready)) << session.screen_text();
    EXPECT_EQ(compare_screen(turn_screen(not_ready, blinking_light_red), session.screen()), "");

    if (c.stop_server) {
        server.stop();
        session.send("x");  // taken, and no effect
        session.settle(1s);
        EXPECT_TRUE(session.running());
        EXPECT_EQ(compare_screen(turn_screen(not_ready, blinking_light_red), session.screen()), "");
    }

    session.send(escape);
    ASSERT_EQ(session.wait_exit(step_timeout), 0) << session.screen_text();
    EXPECT_EQ(session.standard_output(), "ESCAPE\n");
    EXPECT_FALSE(session.alternate_screen());
    EXPECT_EQ(count_lines(file_text(dir.front())), 288);
    EXPECT_EQ(count_lines(file_text(dir.back())), 216);
    EXPECT_TRUE(server.received().empty()) << "the held front side printed";
}

INSTANTIATE_TEST_SUITE_P(Server, TurnOverWaitE2E,
                         testing::Values(TurnOverCase{"QueueStopped", false}, TurnOverCase{"ServerGone", true}),
                         [](const testing::TestParamInfo<TurnOverCase>& info) { return info.param.name; });

// ---- A server that goes away while a side is being sent ----

struct GoneCase {
    const char* name;
    char side;           // the side whose job the server leaves
    std::size_t printed;  // jobs printed before it went away
};
void PrintTo(const GoneCase& c, std::ostream* out) { *out << c.name; }

class ServerGoneE2E : public testing::TestWithParam<GoneCase> {};

// The server is frozen as the side begins, so the program is waiting in its
// job, and then stopped: the side fails, the run ends with the printer's
// error, status 1 and no "Ok", and the page files are deleted.
TEST_P(ServerGoneE2E, DuringASideFailsTheRun)
{
    const GoneCase& c = GetParam();
    CupsServer server;
    TempDir dir;
    TerminalSession session(run_options(dir, 400));
    pass_splash_and_layout(session, step_timeout);
    ASSERT_TRUE(wait_for_message(session, prompt)) << session.screen_text();
    if (c.side == '2') {
        session.send(" ");
        ASSERT_TRUE(session.wait_for_text("PREPARE LA IMPRESORA", step_timeout)) << session.screen_text();
        ASSERT_TRUE(wait_for_message(session, prompt)) << session.screen_text();
        ASSERT_TRUE(server.wait_for_jobs(1, step_timeout)) << server.log();
    }
    server.pause();
    session.send(" ");
    ASSERT_TRUE(wait_for_side(session, c.side)) << session.screen_text();
    server.stop();

    ASSERT_EQ(session.wait_exit(step_timeout), 1) << session.standard_output() << session.screen_text();
    std::string output = session.standard_output();
    EXPECT_EQ(output.rfind("error de impresora", 0), 0u) << output;
    EXPECT_EQ(output.find('\n'), output.size() - std::string("Listo jefe!\n").size() - 1) << output;
    EXPECT_TRUE(output.ends_with("\nListo jefe!\n")) << output;
    EXPECT_FALSE(fs::exists(dir.front()));
    EXPECT_FALSE(fs::exists(dir.back()));
    EXPECT_EQ(session.terminal_output().find("Ok"), std::string::npos) << "\"Ok\" after a failed side";
    EXPECT_EQ(server.received().size(), c.printed);
}

INSTANTIATE_TEST_SUITE_P(Sides, ServerGoneE2E,
                         testing::Values(GoneCase{"FrontSide", '1', 0}, GoneCase{"BackSide", '2', 1}),
                         [](const testing::TestParamInfo<GoneCase>& info) { return info.param.name; });

// The server gone while the program waits at the turn-over prompt (the
// printer was ready, the key is still to come): the back side cannot even
// be started, and the run says so.
TEST(PrintE2E, ServerGoneAtTheTurnOverPromptFailsTheBackSide)
{
    CupsServer server;
    TempDir dir;
    TerminalSession session(run_options(dir, 150));
    pass_splash_and_layout(session, step_timeout);
    ASSERT_TRUE(wait_for_message(session, prompt)) << session.screen_text();
    session.send(" ");
    ASSERT_TRUE(session.wait_for_text("PREPARE LA IMPRESORA", step_timeout)) << session.screen_text();
    ASSERT_TRUE(wait_for_message(session, prompt)) << session.screen_text();
    ASSERT_TRUE(server.wait_for_jobs(1, step_timeout)) << server.log();
    std::string socket = server.socket_path();
    server.stop();

    session.send(" ");
    ASSERT_EQ(session.wait_exit(step_timeout), 1) << session.standard_output() << session.screen_text();
    std::string output = session.standard_output();
    EXPECT_EQ(output.rfind("error de impresora: ", 0), 0u) << output;
    EXPECT_NE(output.find(socket), std::string::npos) << output;
    EXPECT_TRUE(output.ends_with("\nListo jefe!\n")) << output;
    EXPECT_FALSE(fs::exists(dir.front()));
    EXPECT_FALSE(fs::exists(dir.back()));
    EXPECT_EQ(session.terminal_output().find("Ok"), std::string::npos) << "\"Ok\" after a failed side";
    EXPECT_EQ(server.received().size(), 1u);
}

// The server goes away while a long side is on its way. It is frozen as
// soon as it has begun to take the front side's document (the spool file
// that takes it appears), before it has all of it, and then stopped: the
// program, writing to a connection that is gone, must fail the side.
TEST(PrintE2E, ServerGoneWhileASideIsSentFailsTheRun)
{
    CupsServer server;
    TempDir dir;
    TerminalSession session(run_options(dir, 600'000));  // a front side of about 4 MB
    pass_splash_and_layout(session, step_timeout);
    ASSERT_TRUE(wait_for_message(session, prompt)) << session.screen_text();

    // Documents are taken into the spool under a number, and named d<job>-<n>
    // once they are complete; c<job> is a job's own file.
    const fs::path spool = fs::path(server.socket_path()).parent_path() / "spool";
    auto spool_has = [&](auto wanted) {
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(spool, error))
            if (wanted(entry.path().filename().string().front()))
                return true;
        return false;
    };
    auto arriving = [](char first) { return first != 'c' && first != 'd'; };
    auto complete = [](char first) { return first == 'd'; };
    session.send(" ");
    auto deadline = std::chrono::steady_clock::now() + step_timeout;
    while (!spool_has(arriving) && !spool_has(complete) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    server.pause();
    ASSERT_TRUE(spool_has(arriving)) << "the server is not taking the front side";
    ASSERT_FALSE(spool_has(complete)) << "the front side went whole to the server before it was frozen";
    session.settle(200ms);
    EXPECT_TRUE(session.running());
    EXPECT_TRUE(session.wait_for_text_at("Faz : 1", 37, 17, 0ms)) << session.screen_text();
    server.stop();

    ASSERT_EQ(session.wait_exit(step_timeout), 1) << session.standard_output() << session.screen_text();
    std::string output = session.standard_output();
    EXPECT_EQ(output.rfind("error de impresora", 0), 0u) << output;
    EXPECT_TRUE(output.ends_with("\nListo jefe!\n")) << output;
    EXPECT_FALSE(session.alternate_screen());
    EXPECT_FALSE(fs::exists(dir.front()));
    EXPECT_FALSE(fs::exists(dir.back()));
    EXPECT_EQ(session.terminal_output().find("PREPARE LA IMPRESORA"), std::string::npos);
    EXPECT_EQ(session.terminal_output().find("Ok"), std::string::npos) << "\"Ok\" after a failed side";
    EXPECT_TRUE(server.received().empty());
}

}  // namespace
