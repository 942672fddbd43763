// The program from its entry to the split: the real binary in a
// pseudo-terminal read by a terminal emulator, checked against screens
// written from the pictures, and against its messages, exit status and page
// files.
//
// Each run gets its own temporary directory as TMPDIR, so the page files of
// a run without a directory argument land there, and CUPS_SERVER names a
// socket in it that nothing listens on, so the printer is never ready and
// the run stops at the first printer wait with the split screen still up.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/e2e_run.h"
#include "support/screen_fixture.h"
#include "support/screen_wait.h"
#include "support/terminal_session.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Generous: a wait only lasts this long when something is wrong.

std::string document_line(int number) { return "linea " + std::to_string(number); }

// A run in the terminal, page files in the run's TMPDIR, no printer.
SessionOptions run_options(const TempDir& dir, std::vector<std::string> arguments)
{
    SessionOptions options;
    options.arguments = std::move(arguments);
    options.environment["TMPDIR"] = dir.str();
    options.environment["CUPS_SERVER"] = (dir.path() / "no-print-server.sock").string();
    options.working_directory = dir.str();
    return options;
}

// Waits for the first printer wait, which never ends: there is no server.
bool reach_printer_wait(TerminalSession& session)
{
    return session.wait_for_text_at(" PRINTER NOT READY ?", 29, 15, step_timeout);
}

// The page files the default layout makes from a document of short lines:
// pages of 3 blank lines, 66 text lines and 3 blank lines, odd pages to the
// front file, even pages to the back file, every line ending in CR LF.
struct PageFiles {
    std::string front, back;
};
PageFiles expected_page_files(int document_lines, int pages)
{
    PageFiles files;
    for (int page = 1; page <= pages; ++page) {
        std::string& out = page % 2 == 1 ? files.front : files.back;
        for (int i = 0; i < 3; ++i)
            out += "\r\n";
        for (int j = 0; j < 66; ++j) {
            int number = (page - 1) * 66 + j + 1;
            if (number <= document_lines)
                out += document_line(number);
            out += "\r\n";
        }
        for (int i = 0; i < 3; ++i)
            out += "\r\n";
    }
    return files;
}

// ---- Without a terminal: the command line's messages ----

TEST(EntryE2E, NoArgumentWritesTheUsageText)
{
    PlainRun run = run_plain({});
    EXPECT_EQ(run.status, 0);
    std::vector<std::string> lines;
    std::istringstream in(run.output);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 8u) << run.output;
    EXPECT_EQ(run.output.back(), '\n');
    EXPECT_EQ(lines[0].front(), '[') << lines[0];
    EXPECT_EQ(lines[0].back(), ']') << lines[0];
    EXPECT_NE(lines[0].find("V2.1"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("Julio 1992"), std::string::npos) << lines[0];
    const std::vector<std::string> rest{
        "PARAMETROS:  BIFOLA filename path",
        "---------------------------------",
        "[filename] = path y nombre del documento a imprimir.",
        "[path]     = path donde seran creados los archivos auxiliares.(opcional)",
        "---------------------------------",
        "EJEMPLO:",
        "C:>BIFOLA C:\\GAMES\\TETRIS.DOC E:\\TEMP",
    };
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.end()), rest);
}

TEST(EntryE2E, DocumentThatCannotBeOpenedIsReportedWithStatusOne)
{
    TempDir dir;
    fs::create_directory(dir.path() / "A_DIR");
    const std::vector<std::vector<std::string>> cases{
        {(dir.path() / "MISSING.TXT").string()},
        {(dir.path() / "A_DIR").string()},
        {(dir.path() / "MISSING.TXT").string(), dir.str() + "/"},
    };
    for (const auto& arguments : cases) {
        SCOPED_TRACE(arguments.front());
        PlainRun run = run_plain(arguments, {{"TMPDIR", dir.str()}});
        EXPECT_EQ(run.output,
                  "ERROR: archivo no encontrado\n"
                  "Cargue BIFOLA.EXE sin parametros para leer el HELP\n");
        EXPECT_EQ(run.status, 1);
        EXPECT_FALSE(fs::exists(dir.front()));
        EXPECT_FALSE(fs::exists(dir.back()));
    }
}

// ---- In the terminal ----

TEST(EntryE2E, SplashScreenMatchesItsPictureAndGoesOnAKey)
{
    TempDir dir;
    TerminalSession session(run_options(dir, {write_document(dir, 10)}));
    ASSERT_TRUE(session.wait_for_text("[PRESIONE CUALQUIER TECLA]", step_timeout))
        << session.screen_text();
    auto fixture = load_screen_fixture("program/fixtures/splash.screen");
    EXPECT_EQ(compare_screen(fixture, screen_once_matching(session, fixture, step_timeout)), "");
    EXPECT_FALSE(session.cursor_visible());
    EXPECT_TRUE(session.running()) << "the splash waits for a key";

    pass_splash_and_layout(session, step_timeout);
    EXPECT_TRUE(reach_printer_wait(session)) << session.screen_text();
    EXPECT_EQ(session.row_text(23).find("[PRESIONE"), std::string::npos);
}

struct SplitCase {
    int document_lines;
    int pages;
    const char* lines_written;
    const char* sheet_count;  // as "%-5d" writes it
};
void PrintTo(const SplitCase& c, std::ostream* out) { *out << c.document_lines << " lines"; }

class SplitE2E : public testing::TestWithParam<SplitCase> {};

// The split screen with its final counts under the printer wait, then ESC:
// the page files stay.
TEST_P(SplitE2E, ShowsTheCountsAndLeavesThePageFiles)
{
    const SplitCase& c = GetParam();
    TempDir dir;
    TerminalSession session(run_options(dir, {write_document(dir, c.document_lines)}));
    pass_splash_and_layout(session, step_timeout);
    ASSERT_TRUE(reach_printer_wait(session)) << session.screen_text();
    fs::path front = dir.front();
    fs::path back = dir.back();

    ScreenFixture expected = load_screen_fixture("pagination/fixtures/split.screen");
    put_text(expected, 42, 7, c.lines_written, 0x02);
    put_text(expected, 42, 8, c.sheet_count, 0x02);
    put_text(expected, 29, 15, " PRINTER NOT READY ?", 0x8C);
    EXPECT_EQ(compare_screen(expected, screen_once_matching(session, expected, step_timeout)), "");

    session.send("\x1b");
    EXPECT_EQ(session.wait_exit(step_timeout), 0);
    EXPECT_EQ(session.standard_output(), "ESCAPE\n");
    expect_terminal_restored(session);

    PageFiles want = expected_page_files(c.document_lines, c.pages);
    std::string front_text = file_text(front);
    std::string back_text = file_text(back);
    EXPECT_EQ(count_lines(front_text) + count_lines(back_text), std::stoi(c.lines_written));
    EXPECT_EQ(front_text, want.front);
    EXPECT_EQ(back_text, want.back);
}

INSTANTIATE_TEST_SUITE_P(Documents, SplitE2E,
                         testing::Values(SplitCase{150, 3, "216", "1    "},
                                         SplitCase{400, 7, "504", "3    "},
                                         SplitCase{0, 1, "72", "0    "}),
                         [](const testing::TestParamInfo<SplitCase>& info) {
                             return "Lines" + std::to_string(info.param.document_lines);
                         });

TEST(EntryE2E, SecondArgumentIsThePlainPrefixOfThePageFiles)
{
    struct Case {
        std::string suffix;   // appended to the directory
        std::string prefix;   // what the page-file names start with in it
    };
    for (const Case& c : {Case{"/", ""}, Case{"/PRE", "PRE"}}) {
        SCOPED_TRACE(c.suffix);
        TempDir dir;
        TempDir aux;
        TerminalSession session(run_options(dir, {write_document(dir, 150), aux.str() + c.suffix}));
        pass_splash_and_layout(session, step_timeout);
        ASSERT_TRUE(reach_printer_wait(session)) << session.screen_text();
        EXPECT_EQ(count_lines(file_text(aux.path() / (c.prefix + "bifola.up"))), 144);
        EXPECT_EQ(count_lines(file_text(aux.path() / (c.prefix + "bifola.dwn"))), 72);
        session.send("\x1b");
        EXPECT_EQ(session.wait_exit(step_timeout), 0);
        EXPECT_FALSE(fs::exists(dir.front()));
        EXPECT_FALSE(fs::exists(dir.back()));
    }
}

TEST(EntryE2E, CtrlCAtTheSplashRestoresTheTerminal)
{
    TempDir dir;
    TerminalSession session(run_options(dir, {write_document(dir, 10)}));
    ASSERT_TRUE(session.wait_for_text("[PRESIONE CUALQUIER TECLA]", step_timeout))
        << session.screen_text();
    session.send("\x03");
    EXPECT_EQ(session.wait_exit(step_timeout), 128 + SIGINT);
    expect_terminal_restored(session);
    EXPECT_FALSE(fs::exists(dir.front()));
}

// SIGTERM, and SIGHUP as when the terminal window is closed.
class SignalAtThePrinterWait : public testing::TestWithParam<int> {};

TEST_P(SignalAtThePrinterWait, RemovesThePageFilesAndRestoresTheTerminal)
{
    const int signal_number = GetParam();
    TempDir dir;
    TerminalSession session(run_options(dir, {write_document(dir, 150)}));
    pass_splash_and_layout(session, step_timeout);
    ASSERT_TRUE(reach_printer_wait(session)) << session.screen_text();
    ASSERT_TRUE(fs::exists(dir.front()));
    session.signal(signal_number);
    EXPECT_EQ(session.wait_exit(step_timeout), 128 + signal_number);
    expect_terminal_restored(session);
    EXPECT_FALSE(fs::exists(dir.front()));
    EXPECT_FALSE(fs::exists(dir.back()));
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalAtThePrinterWait, testing::Values(SIGTERM, SIGHUP),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(sigabbrev_np(info.param));
                         });

}  // namespace

namespace {

TEST(EntryE2E, SmallTerminalAsksToBeEnlargedAndTheScreenComesBack)
{
    TempDir dir;
    SessionOptions options = run_options(dir, {write_document(dir, 10)});
    options.columns = 70;
    options.rows = 20;
    TerminalSession session(options);
    ASSERT_TRUE(session.wait_for_text("Agrande la terminal a 80x24", step_timeout))
        << session.screen_text();
    EXPECT_TRUE(session.running());

    session.resize(80, 24);
    ASSERT_TRUE(session.wait_for_text("[PRESIONE CUALQUIER TECLA]", step_timeout))
        << session.screen_text();
    EXPECT_EQ(session.screen_text().find("Agrande"), std::string::npos);
    session.send(" ");
    ASSERT_TRUE(session.wait_for_text("Ancho de pagina", step_timeout)) << session.screen_text();
    session.send("q");
    EXPECT_EQ(session.wait_exit(step_timeout), 0);
    EXPECT_EQ(session.standard_output(), "EXITING BIFOLA\n");
}

// A UTF-8 document through the real run: its byte-order mark measured and
// split away, its lines cut after 80 characters, never inside one.
TEST(EntryE2E, Utf8DocumentIsCutInCharacters)
{
    TempDir dir;
    std::string enye = "\xC3\xB1", line = "a";
    for (int i = 0; i < 100; ++i)
        line += enye;
    std::string document = (dir.path() / "CARTA.TXT").string();
    std::ofstream(document, std::ios::binary) << "\xEF\xBB\xBF" << line << "\r\n";
    TerminalSession session(run_options(dir, {document}));
    pass_splash_and_layout(session, step_timeout);
    ASSERT_TRUE(reach_printer_wait(session)) << session.screen_text();
    std::string front = file_text(dir.front());
    session.send("\x1b");
    EXPECT_EQ(session.wait_exit(step_timeout), 0);

    std::string first = line.substr(0, 1 + 79 * 2), second = line.substr(first.size());
    EXPECT_EQ(front.substr(0, 6 + first.size() + second.size() + 4),
              "\r\n\r\n\r\n" + first + "\r\n" + second + "\r\n");
    EXPECT_EQ(count_lines(front), 72);
}

}  // namespace
