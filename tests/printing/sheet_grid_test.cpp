// Every PDF page of a run on one grid: a front with a line wider than the
// page (tabs) keeps the font and the origin of its back and its neighbours,
// so the back's text still lies behind its front's. Checked with the pages
// read back by pdftotext, to a file and to a printer.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "console/console.h"
#include "pagination/split_document.h"
#include "print_server/printer.h"
#include "print_checks.h"
#include "printing/print_stage.h"
#include "printing/print_to_file.h"
#include "run/program_exit.h"
#include "program/run_program.h"
#include "run/run_state.h"
#include "support/memory_printer.h"
#include "support/pdf_words.h"
#include "support/run_fixture.h"

namespace {

const Paper letter{"na_letter_8.5x11in", 612, 792, 18, 36, 18, 36};

// 150 lines "xN": fronts 1 (lines 1-66) and 2 (133-150), back 1 (67-132).
// Line 1 is twelve tabs and "fin", far wider than the page's 80 columns.
std::string document_with_tabs()
{
    std::string text = std::string(12, '\t') + "fin\n";
    for (int line = 2; line <= 150; ++line)
        text += "x" + std::to_string(line) + "\n";
    return text;
}

// Where the grid of a page lies, worked out from one word drawn on it and
// the cell it stands at.
struct GridSeen {
    double cell_width = 0;
    double line_pitch = 0;
    double left = 0;
    double top = 0;
};

// With the default layout a page is 72 lines: 3 blank ones, 66 of text,
// 3 blank ones; no margin on the left of either side (80 columns of text
// on a page 80 wide). So the second line of the text of each page ("x2"
// on front 1, "x68" on back 1, "x134" on front 2) stands at column 0 of
// the page's row 4, counted from 0.
constexpr int word_column = 0;
constexpr int word_row = 4;

GridSeen grid_seen(const PdfPage& page, const std::string& word)
{
    for (const PdfWord& drawn : page.words) {
        if (drawn.text != word)
            continue;
        GridSeen grid;
        grid.cell_width = (drawn.x_max - drawn.x_min) / static_cast<double>(word.size());
        grid.line_pitch = drawn.y_max - drawn.y_min;
        grid.left = drawn.x_min - word_column * grid.cell_width;
        grid.top = drawn.y_min - word_row * grid.line_pitch;
        return grid;
    }
    ADD_FAILURE() << word << " is not drawn on its page";
    return {};
}

enum class Destination { file, printer };

struct GridCase {
    const char* what;
    Destination destination;
};
void PrintTo(const GridCase& c, std::ostream* out) { *out << c.what; }

class OneGrid : public PrinterRun, public ::testing::WithParamInterface<GridCase> {
protected:
    std::vector<PdfPage> pages_read_back(const std::string& pdf, const std::string& name)
    {
        write_file(path(name), pdf);
        return read_pdf_words(path(name));
    }
};

TEST_P(OneGrid, FrontWithTabsKeepsTheGridOfItsBackAndNeighbours)
{
    const GridCase& c = GetParam();
    open_document(document_with_tabs());
    split_document();

    PdfPage front_1, back_1, front_2;
    if (c.destination == Destination::file) {
        set_options([&](RunOptions& o) {
            o.output_path = path("hojas.pdf");
            o.asked_paper = letter;
        }, false);
        ASSERT_EQ(run_stage(print_and_finish), 0) << out;
        std::vector<PdfPage> pages = read_pdf_words(run_options().output_path);
        ASSERT_EQ(pages.size(), 3u);
        front_1 = pages[0];
        back_1 = pages[1];
        front_2 = pages[2];
    } else {
        printer->takes_text = false;
        printer->has_paper = true;
        printer->paper = letter;
        ASSERT_EQ(run_stage(print_and_finish), 0) << out;
        ASSERT_EQ(printer->jobs.size(), 2u);
        std::vector<PdfPage> front_pages = pages_read_back(printer->jobs[0].bytes, "fronts.pdf");
        std::vector<PdfPage> back_pages = pages_read_back(printer->jobs[1].bytes, "backs.pdf");
        ASSERT_EQ(front_pages.size(), 2u);
        ASSERT_EQ(back_pages.size(), 1u);
        front_1 = front_pages[0];
        back_1 = back_pages[0];
        front_2 = front_pages[1];
    }

    // Every page on the grid of the widest line: twelve tabs (96 columns)
    // and "fin", 99 cells across, and 72 lines. The printer's Letter inside
    // 18 pt each side and 36 pt top and bottom is 612 - 36 = 576 by 792 -
    // 72 = 720 points: cells 576 / 99 = 5.818182 wide, lines 720 / 72 = 10
    // apart, from (18, 36). The file's, no destination listing a paper,
    // keeps the common 18 pt from every edge: 576 by 756, lines 10.5 apart
    // from (18, 18). The others on the very grid of the first, so that the
    // back's text lies behind its front's.
    const bool file = c.destination == Destination::file;
    GridSeen wide = grid_seen(front_1, "x2");
    EXPECT_NEAR(wide.cell_width, 5.818182, 0.001);
    EXPECT_NEAR(wide.line_pitch, file ? 10.5 : 10, 0.01);
    EXPECT_NEAR(wide.left, 18, 0.05);
    EXPECT_NEAR(wide.top, file ? 18 : 36, 0.1);
    for (auto [page, word] : {std::pair{&back_1, "x68"}, std::pair{&front_2, "x134"}}) {
        SCOPED_TRACE(word);
        GridSeen grid = grid_seen(*page, word);
        EXPECT_NEAR(grid.cell_width, wide.cell_width, 0.01);
        EXPECT_NEAR(grid.line_pitch, wide.line_pitch, 0.01);
        EXPECT_NEAR(grid.left, wide.left, 0.01);
        EXPECT_NEAR(grid.top, wide.top, 0.01);
    }
    // The wide line is drawn whole, "fin" after its tabs.
    bool fin_drawn = false;
    for (const PdfWord& word : front_1.words)
        fin_drawn = fin_drawn || (word.text == "fin" && word.x_max <= letter.width - letter.right + 0.01);
    EXPECT_TRUE(fin_drawn);
}

INSTANTIATE_TEST_SUITE_P(Destinations, OneGrid,
                         ::testing::Values(GridCase{"ToAFile", Destination::file},
                                           GridCase{"ToAPrinter", Destination::printer}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
