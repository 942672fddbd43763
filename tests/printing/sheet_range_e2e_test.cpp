// --sheets in the real program, printing through a private print server's
// raw queue (what its printer gets is the page files' text) or to a file:
// only the sheets asked for, their fronts, the turn-over and their backs,
// with the print screen counting over them; a range the document does not
// have ends the run after the split and before the printer is waited on,
// with the document's number of sheets.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "print_session.h"
#include "side_pages.h"
#include "support/cups_server.h"
#include "support/e2e_run.h"
#include "support/pdf_words.h"
#include "support/screen_fixture.h"
#include "support/screen_wait.h"
#include "support/terminal_session.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

SessionOptions range_run(const TempDir& dir, int document_lines, const std::vector<std::string>& options)
{
    SessionOptions run = run_options(dir, document_lines);
    run.arguments.insert(run.arguments.end(), options.begin(), options.end());
    return run;
}

// The document's lines on each page of a raw job: its text cut into pages
// of 72 lines, the number after each "linea".
std::vector<SidePage> raw_pages(const std::string& text)
{
    std::vector<SidePage> pages;
    std::istringstream lines(text);
    std::string line;
    for (int row = 0; std::getline(lines, line); ++row) {
        if (row % page_lines == 0)
            pages.push_back({0, 0});
        std::size_t label = line.find("linea ");
        if (label == std::string::npos)
            continue;
        int number = std::stoi(line.substr(label + 6));
        SidePage& page = pages.back();
        if (page.first_line == 0)
            page.first_line = number;
        page.last_line = number;
    }
    return pages;
}

struct BeyondCase {
    const char* name;
    int document_lines;
    std::vector<std::string> options;
    const char* message;
};
void PrintTo(const BeyondCase& c, std::ostream* out) { *out << c.name; }

class RangeBeyondTheDocumentE2E : public testing::TestWithParam<BeyondCase> {};

// The queue is stopped: a run that reached the printer wait would stay
// there, showing that the printer is not ready.
TEST_P(RangeBeyondTheDocumentE2E, EndsTheRunBeforeThePrinterWaitNamingTheDocumentsSheets)
{
    const BeyondCase& c = GetParam();
    CupsServer server;
    server.disable();
    TempDir dir;
    TerminalSession session(range_run(dir, c.document_lines, c.options));
    pass_splash_and_layout(session, step_timeout);
    ASSERT_EQ(session.wait_exit(step_timeout), 1) << session.screen_text();
    EXPECT_EQ(session.standard_output(), std::string(c.message) + "Listo jefe!\n");
    EXPECT_EQ(session.terminal_output().find("PRINTER NOT READY"), std::string::npos);
    EXPECT_EQ(session.terminal_output().find("I M P R I M I E N D O"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir.front()));
    EXPECT_FALSE(fs::exists(dir.back()));
    EXPECT_FALSE(fs::exists(dir.path() / "hojas.pdf"));
    EXPECT_TRUE(server.jobs().empty());
}

// 150 lines are two sheets (three pages), 10 lines one, 300 lines three.
INSTANTIATE_TEST_SUITE_P(
    Ranges, RangeBeyondTheDocumentE2E,
    testing::Values(
        BeyondCase{"PartlyBeyond", 150, {"--sheets=2-3"},
                   "ERROR: el documento no tiene las hojas 2-3 (tiene 2 hojas)\n"},
        BeyondCase{"OneSheetBeyond", 10, {"--sheets", "2"}, "ERROR: el documento no tiene la hoja 2 (tiene 1 hoja)\n"},
        BeyondCase{"ToAFile", 300, {"--sheets=4", "-o", "hojas.pdf"},
                   "ERROR: el documento no tiene la hoja 4 (tiene 3 hojas)\n"}),
    [](const testing::TestParamInfo<BeyondCase>& info) { return info.param.name; });

// 600 lines: five sheets. Sheet 2 is pages 3 and 4 (lines 133-198 and
// 199-264), sheet 3 pages 5 and 6 (265-330 and 331-396): 288 lines, two
// backs, which the print screen counts as what is to be printed.
TEST(SheetRangeE2E, PrintsThoseSheetsFrontsAndBacksWithTheProgressOverThem)
{
    CupsServer server;
    TempDir dir;
    TerminalSession session(range_run(dir, 600, {"--sheets=2-3"}));
    pass_splash_and_layout(session, step_timeout);
    ASSERT_TRUE(wait_for_message(session, prompt)) << session.screen_text();
    server.pause();
    session.send(" ");
    bool held = wait_for_side(session, '1');
    const ScreenFixture expected = print_screen("288", "2    ", '1');
    EXPECT_EQ(compare_screen(expected, screen_once_matching(session, expected, step_timeout)), "");
    server.resume();
    ASSERT_TRUE(held) << session.screen_text();
    ASSERT_TRUE(session.wait_for_text("PREPARE LA IMPRESORA", step_timeout)) << session.screen_text();
    ASSERT_TRUE(wait_for_message(session, prompt)) << session.screen_text();
    session.send(" ");
    ASSERT_EQ(session.wait_exit(step_timeout), 0) << session.standard_output() << session.screen_text();
    EXPECT_EQ(session.standard_output(), "Listo jefe!\n");

    ScreenFixture end = print_screen("288", "2    ", '2');
    put_text(end, 26, 12, std::string(30, '\xDB'), light_red);
    put_text(end, 47, 18, "0    ", light_red);
    put_text(end, 49, 19, "100.00", light_red);
    put_text(end, 1, 22, "Ok", light_red);
    EXPECT_EQ(compare_screen(end, last_screen_showing(session, dir, "Ok", 1, 22)), "");

    ASSERT_TRUE(server.wait_for_jobs(2, step_timeout)) << server.log();
    std::vector<std::string> received = server.received();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(raw_pages(received[0]), (std::vector<SidePage>{{133, 198}, {265, 330}}));
    EXPECT_EQ(raw_pages(received[1]), (std::vector<SidePage>{{199, 264}, {331, 396}}));
}

// A file of the sheets holds those sheets in sheet order, once, whatever
// the copies asked for.
TEST(SheetRangeE2E, FileOfTheSheetsHoldsThoseSheetsOnce)
{
    TempDir dir;
    SessionOptions run = range_run(dir, 600, {"--sheets=2-3", "-n", "3", "--output=hojas.pdf"});
    run.environment["CUPS_SERVER"] = (dir.path() / "no-print-server.sock").string();
    TerminalSession session(run);
    pass_splash_and_layout(session, step_timeout);
    ASSERT_EQ(session.wait_exit(step_timeout), 0) << session.standard_output() << session.screen_text();
    EXPECT_EQ(lines_of_pages((dir.path() / "hojas.pdf").string()),
              (std::vector<SidePage>{{133, 198}, {199, 264}, {265, 330}, {331, 396}}));
}

}  // namespace
