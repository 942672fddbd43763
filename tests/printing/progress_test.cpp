// The progress figures written for every printed line: the bar, the sheets
// still to come and the percentage, in single precision.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "console/console.h"
#include "print_checks.h"
#include "printing/print_progress.h"
#include "printing/progress_bar.h"
#include "run/run_state.h"
#include "support/run_fixture.h"

namespace {

// One worked example: the first three numbers are loaded into the counters, the last three are
// what must come out of them.
struct ProgressCase {
    const char* what;
    // 64 bits wide, since the huge job's 6,000,000,000 lines don't fit in 32.
    std::int64_t written;
    std::int32_t sheets;
    std::int64_t printed;
    int full_cells;
    std::int32_t remaining;
    const char* percent;
};
// GoogleTest finds this by the argument's type, so it has to stay in the same namespace as
// ProgressCase.
void PrintTo(const ProgressCase& c, std::ostream* out) { *out << c.what; }

class ProgressFigures : public ::testing::TestWithParam<ProgressCase> {
protected:
    void SetUp() override
    {
        // The counters are global, so each case starts from a reset. The colour set here is 0x07,
        // so the 0x0C expected later has to come from the progress call itself.
        reset_run_state();
        console_set_color(0x07);
        console_clear();
    }
    void TearDown() override { reset_run_state(); }
};

TEST_P(ProgressFigures, BarSheetsAndPercentage)
{
    const ProgressCase& c = GetParam();
    // All three inputs must be in place before the call, which also leaves its result in
    // counters.sheets_remaining.
    counters.lines_to_print = c.written;
    counters.sheets_to_print = c.sheets;
    counters.lines_printed = c.printed;
    show_print_progress(ProgressBy::lines);

    const ScreenImage& screen = console_screen();
    EXPECT_EQ(bar_cells(screen), expected_bar(c.full_cells));
    EXPECT_EQ(counters.sheets_remaining, c.remaining);
    std::string remaining = std::to_string(c.remaining);
    // Pads or cuts to the five cells compared: "2" must be followed by four blanks, while of
    // 2000000 only "20000" is checked on screen; the counter above is checked whole.
    remaining.resize(5, ' ');
    EXPECT_EQ(cells_text(screen, 47, 18, 5), remaining);
    std::string percent = c.percent;
    EXPECT_EQ(cells_text(screen, 49, 19, static_cast<int>(percent.size())), percent);
    // A blank right after the text catches extra digits, such as 19.841 where 19.84 is due.
    EXPECT_EQ(image_cell(screen, 49 + static_cast<int>(percent.size()), 19).character, ' ');
    // Everything in light red.
    for (int column = 26; column < 56; ++column)
        EXPECT_EQ(image_cell(screen, column, 12).attribute, 0x0C) << column;
    EXPECT_EQ(image_cell(screen, 47, 18).attribute, 0x0C);
    EXPECT_EQ(image_cell(screen, 49, 19).attribute, 0x0C);
    // The bar stays in its 30 cells.
    EXPECT_EQ(image_cell(screen, 25, 12).character, ' ');
    EXPECT_EQ(image_cell(screen, 56, 12).character, ' ');
}

// Fractions of a cell are dropped: 100 of 504 lines is 5.95 of 30 cells, so 5 are full. The sheets
// fit the same rule: 3 x 216/504 = 1.29 after the front side leaves 1.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, ProgressFigures,
    ::testing::Values(
        // 400 short lines: 504 lines written, 3 back pages.
        ProgressCase{"400 lines, first line", 504, 3, 1, 0, 2, "0.20"},
        ProgressCase{"400 lines, after 100", 504, 3, 100, 5, 2, "19.84"},
        ProgressCase{"400 lines, after the front side", 504, 3, 288, 17, 1, "57.14"},
        ProgressCase{"400 lines, last line", 504, 3, 504, 30, 0, "100.00"},
        // 150 short lines: 216 lines written, 1 back page; no sheet left
        // to come from the first line on.
        ProgressCase{"150 lines, first line", 216, 1, 1, 0, 0, "0.46"},
        ProgressCase{"150 lines, after the front side", 216, 1, 144, 20, 0, "66.67"},
        ProgressCase{"150 lines, last line", 216, 1, 216, 30, 0, "100.00"},
        // Counters past the range of 32 bits.
        ProgressCase{"a huge job, half way", 6'000'000'000, 4'000'000, 3'000'000'000, 15,
                     2'000'000, "50.00"}),
    [](const auto& info) { return case_name(info.param.what); });

TEST(ProgressBar, FullAndShadedCellsAtThePlaceGiven)
{
    console_set_color(0x07);
    console_clear();
    // Changed after the clear, so that 0x0A in a cell shows the bar was drawn in the current
    // colour.
    console_set_color(0x0A);
    // 3 of 8 over 10 cells from column 5 of row 2: 3 x 10 / 8 = 3.75, so columns 5 to 7 are full
    // and 8 to 14 shaded.
    draw_progress_bar(8, 3, 10, 5, 2);  // v = 3.75
    const ScreenImage& screen = console_screen();
    for (int column = 5; column < 15; ++column) {
        EXPECT_EQ(image_cell(screen, column, 2).character, column < 8 ? 0xDB : 0xB2) << column;
        EXPECT_EQ(image_cell(screen, column, 2).attribute, 0x0A) << column;
    }
    EXPECT_EQ(image_cell(screen, 4, 2).character, ' ');
    EXPECT_EQ(image_cell(screen, 15, 2).character, ' ');

    // Drawn over the first bar without clearing, so the shaded cells must be replaced.
    draw_progress_bar(8, 8, 10, 5, 2);  // done: every cell full
    for (int column = 5; column < 15; ++column)
        EXPECT_EQ(image_cell(screen, column, 2).character, 0xDB) << column;
    EXPECT_EQ(image_cell(screen, 15, 2).character, ' ');
}

}  // namespace
