// A booklet's print stage with a printer in memory: the progress counts
// the sides of the sheets sent (the bar, the sheets left, the percentage),
// the side field shows the side of the sheet being drawn whichever page
// file a page comes from, and what is to be printed counts the page
// files' lines and the booklet's sheets.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "console/console.h"
#include "pagination/split_document.h"
#include "print_checks.h"
#include "program/run_program.h"
#include "run/run_state.h"
#include "support/run_fixture.h"

namespace {

// What the print screen showed when the printer got bytes.
struct Shown {
    std::string job;
    char side;
    std::string remaining;
    std::string percent;
    std::string bar;
    std::string lines, pages;  // what is to be printed
};

class BookletProgress : public PrinterRun {};

// Eight pages of 72 lines (576 lines written, four back pages): two sheets,
// four sides, a side a quarter of the progress.
TEST_F(BookletProgress, CountsTheSidesOfTheSheets)
{
    printer->takes_text = false;
    printer->has_paper = true;
    printer->paper = Paper{"na_letter_8.5x11in", 612, 792, 18, 18, 18, 18};
    set_options([](RunOptions& o) { o.booklet = true; });
    open_document(numbered_lines(7 * 66 + 10));
    split_document();
    std::vector<Shown> shown;
    auto look = [&](const PrintJob& job) {
        const ScreenImage& screen = console_screen();
        shown.push_back({job.title, static_cast<char>(image_cell(screen, 43, 17).character),
                         cells_text(screen, 47, 18, 5), cells_text(screen, 49, 19, 6), bar_cells(screen),
                         cells_text(screen, 42, 7, 4), cells_text(screen, 42, 8, 5)});
    };
    printer->on_write = look;
    std::vector<Shown> at_end;
    printer->on_finish = [&](const PrintJob& job) {
        look(job);
        at_end.push_back(shown.back());
    };
    ASSERT_EQ(run_stage(print_and_finish), 0) << out;
    ASSERT_EQ(printer->jobs.size(), 2u);

    std::set<std::string> percents;
    for (const Shown& s : shown) {
        EXPECT_EQ(s.side, s.job == "NOTA.TXT (faz 1)" ? '1' : '2') << s.job << " at " << s.percent;
        percents.insert(s.percent);
    }
    for (const std::string& percent : percents)
        EXPECT_TRUE(percent == "0.00  " || percent == "25.00 " || percent == "50.00 " || percent == "75.00 " ||
                    percent == "100.00")
            << "\"" << percent << "\" is not a whole number of sides";
    ASSERT_EQ(at_end.size(), 2u);
    // After the fronts: half the sides, one sheet of two left, 15 cells.
    EXPECT_EQ(at_end[0].percent, "50.00 ");
    EXPECT_EQ(at_end[0].remaining, "1    ");
    EXPECT_EQ(at_end[0].bar, expected_bar(15));
    EXPECT_EQ(at_end[1].percent, "100.00");
    EXPECT_EQ(at_end[1].remaining, "0    ");
    EXPECT_EQ(at_end[1].bar, expected_bar(30));
    // What is to be printed: the page files' lines and the booklet's
    // sheets, on both sides.
    for (const Shown& s : at_end) {
        EXPECT_EQ(s.lines, "576 ");
        EXPECT_EQ(s.pages, "2    ");
    }
}

}  // namespace
