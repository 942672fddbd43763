// The test sheets' print screen says what is to be printed from their
// first side on: the lines of their page files and their sheets, as for a
// document.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "print_checks.h"
#include "printing/test_sheets.h"
#include "run/program_exit.h"
#include "run/run_state.h"

namespace {

class TestSheetsTotals : public PrinterRun {};

TEST_F(TestSheetsTotals, AreOnThePrintScreenAsTheFrontsGoOut)
{
    std::vector<std::string> shown;  // the lines and the sheets, at each write of the fronts
    printer->on_write = [&shown](const PrintJob& job) {
        if (job.title.ends_with("(faz 1)"))
            shown.push_back(cells_text(console_screen(), 42, 7, 4) + "|" + cells_text(console_screen(), 42, 8, 5));
    };
    printer->on_finish = [](const PrintJob& job) {
        if (job.title.ends_with("(faz 2)"))
            throw ProgramExit{0};  // the answer screen is not asked here
    };
    ASSERT_EQ(run_stage(+[] { print_test_sheets(); }), 0) << out;
    ASSERT_FALSE(shown.empty());
    // Two sheets of 72-line pages: their four pages' lines, their two backs.
    for (const std::string& totals : shown)
        EXPECT_EQ(totals, "288 |2    ");
    EXPECT_EQ(counters.lines_to_print, 288);
    EXPECT_EQ(counters.sheets_to_print, 2);
}

}  // namespace
