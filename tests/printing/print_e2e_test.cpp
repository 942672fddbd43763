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
// waits in its first request of the side, with the print screen up. Where a
// test must see or stop what the program sends, the program reaches the
// server through a ServerRelay.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "support/cups_server.h"
#include "support/e2e_run.h"
#include "support/poll_until.h"
#include "support/run_fixture.h"
#include "support/screen_fixture.h"
#include "support/screen_wait.h"
#include "support/server_relay.h"
#include "support/terminal_session.h"
#include "print_session.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A run whose program reaches the server through relay.
SessionOptions relayed_run(const TempDir& dir, int document_lines, const ServerRelay& relay)
{
    SessionOptions options = run_options(dir, document_lines);
    options.environment["CUPS_SERVER"] = relay.path();
    return options;
}

std::string relay_path(const TempDir& dir) { return (dir.path() / "relay.sock").string(); }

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
    ASSERT_NO_FATAL_FAILURE(print_sides(session, two_sides));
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
    const ScreenFixture waiting = split_screen("216", "1    ", not_ready, blinking_light_red);
    EXPECT_EQ(compare_screen(waiting, screen_once_matching(session, waiting)), "");
    // A key other than ESC is taken and has no effect: once it is read, the
    // program still waits on the same screen.
    ASSERT_TRUE(session.send_until_read("x")) << "the key is not taken" << session.standard_output();
    EXPECT_TRUE(still_waits_on(session, waiting)) << session.screen_text();
    EXPECT_TRUE(session.running());

    (server.*c.make_ready)();
    ASSERT_TRUE(wait_for_message(session, prompt)) << session.screen_text();
    const ScreenFixture ready = split_screen("216", "1    ", prompt, light_red);
    EXPECT_EQ(compare_screen(ready, screen_once_matching(session, ready)), "");
    // The "x" was not kept for the prompt: the program still waits there.
    EXPECT_TRUE(still_waits_on(session, ready)) << session.screen_text();
    EXPECT_TRUE(session.running());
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

    // How the screen of a side differs from its picture as the side begins,
    // the server frozen until it is seen; none when the side never began.
    auto side_screen = [&](char side) -> std::optional<std::string> {
        const ScreenFixture expected = print_screen("504", "3    ", side);
        server.pause();
        session.send(" ");
        bool held = wait_for_side(session, side);
        ScreenImage shown = held ? screen_once_matching(session, expected) : ScreenImage{};
        server.resume();
        if (!held)
            return std::nullopt;
        return compare_screen(expected, shown);
    };
    std::optional<std::string> differences = side_screen('1');
    ASSERT_TRUE(differences) << session.screen_text();
    EXPECT_EQ(*differences, "");

    ASSERT_TRUE(session.wait_for_text("PREPARE LA IMPRESORA", step_timeout)) << session.screen_text();
    ASSERT_TRUE(wait_for_message(session, prompt)) << session.screen_text();
    const ScreenFixture turn = turn_screen(prompt, light_red);
    EXPECT_EQ(compare_screen(turn, screen_once_matching(session, turn)), "");
    EXPECT_FALSE(session.cursor_visible());

    differences = side_screen('2');
    ASSERT_TRUE(differences) << session.screen_text();
    EXPECT_EQ(*differences, "");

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
// page files. The relay tells when the program has asked the server that
// is gone.
TEST_P(TurnOverWaitE2E, NotReadyUntilEscapeWhichLeavesThePageFiles)
{
    const TurnOverCase& c = GetParam();
    CupsServer server;
    TempDir dir;
    ServerRelay relay(server.socket_path(), relay_path(dir));
    TerminalSession session(relayed_run(dir, 400, relay));
    pass_splash_and_layout(session, step_timeout);
    ASSERT_TRUE(wait_for_message(session, prompt)) << session.screen_text();
    // A stopped queue still takes jobs; it holds them.
    server.disable();
    session.send(" ");
    ASSERT_TRUE(session.wait_for_text("PREPARE LA IMPRESORA", step_timeout)) << session.screen_text();
    ASSERT_TRUE(wait_for_message(session, not_ready)) << session.screen_text();
    const ScreenFixture waiting = turn_screen(not_ready, blinking_light_red);
    EXPECT_EQ(compare_screen(waiting, screen_once_matching(session, waiting)), "");

    if (c.stop_server) {
        server.stop();
        // Asked once the server is gone, the wait goes on; a key read after
        // that answer is taken, and has no effect either.
        ASSERT_TRUE(relay.wait_for_turned_away(1, step_timeout)) << "the program does not ask the server";
        ASSERT_TRUE(session.send_until_read("x")) << "the key is not taken" << session.standard_output();
        EXPECT_TRUE(still_waits_on(session, waiting)) << session.screen_text();
        EXPECT_TRUE(session.running());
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

    const std::string message = expect_failed_run(session, dir);
    EXPECT_EQ(message.rfind("error de impresora", 0), 0u) << message;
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
    const std::string message = expect_failed_run(session, dir);
    EXPECT_EQ(message.rfind("error de impresora: ", 0), 0u) << message;
    EXPECT_NE(message.find(socket), std::string::npos) << message;
    EXPECT_EQ(server.received().size(), 1u);
}

// The server goes away while a long side is on its way. The program
// reaches it through a relay that takes no more than 1 MB of the front
// side (about 4 MB): on any machine the program is then still sending the
// side, and the server has begun to spool it and does not have all of it.
// The server is stopped there: the program, writing to a connection that
// is gone, must fail the side.
TEST(PrintE2E, ServerGoneWhileASideIsSentFailsTheRun)
{
    CupsServer server;
    TempDir dir;
    ServerRelay relay(server.socket_path(), relay_path(dir));
    relay.hold_after(1 << 20);
    TerminalSession session(relayed_run(dir, 600'000, relay));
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
    ASSERT_TRUE(relay.wait_until_held(step_timeout)) << "the front side does not reach the server";
    ASSERT_TRUE(poll_until([&] { return spool_has(arriving); }, step_timeout))
        << "the server is not taking the front side";
    ASSERT_FALSE(spool_has(complete)) << "the front side went whole to the server";
    EXPECT_TRUE(session.running());
    EXPECT_TRUE(session.wait_for_text_at("Faz : 1", 37, 17, step_timeout)) << session.screen_text();
    server.stop();

    const std::string message = expect_failed_run(session, dir);
    EXPECT_EQ(message.rfind("error de impresora", 0), 0u) << message;
    EXPECT_FALSE(session.alternate_screen());
    EXPECT_EQ(session.terminal_output().find("PREPARE LA IMPRESORA"), std::string::npos);
    EXPECT_TRUE(server.received().empty());
}

}  // namespace
