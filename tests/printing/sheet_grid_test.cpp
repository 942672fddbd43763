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
#include "pagination/page_writer.h"
#include "pagination/split_document.h"
#include "printer/printer.h"
#include "print_checks.h"
#include "printing/print_stage.h"
#include "printing/print_to_file.h"
#include "run/program_exit.h"
#include "run/run_program.h"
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
// the cell the page file has it at.
struct GridSeen {
    double cell_width = 0;
    double line_pitch = 0;
    double left = 0;
    double top = 0;
};

// The column and the row within its page of the page-file line that holds
// only word after its margin.
void cell_of(const std::string& page_file, const std::string& word, int& column, int& row)
{
    std::vector<std::string> lines = dos_lines(page_file);
    for (std::size_t at = 0; at < lines.size(); ++at) {
        std::size_t start = lines[at].find_first_not_of(' ');
        if (start != std::string::npos && lines[at].substr(start) == word) {
            column = static_cast<int>(start);
            row = static_cast<int>(at % static_cast<std::size_t>(page_file_page_lines()));
            return;
        }
    }
    ADD_FAILURE() << word << " is in no page-file line";
}

GridSeen grid_seen(const PdfPage& page, const std::string& page_file, const std::string& word)
{
    for (const PdfWord& drawn : page.words) {
        if (drawn.text != word)
            continue;
        int column = 0, row = 0;
        cell_of(page_file, word, column, row);
        GridSeen grid;
        grid.cell_width = (drawn.x_max - drawn.x_min) / static_cast<double>(word.size());
        grid.line_pitch = drawn.y_max - drawn.y_min;
        grid.left = drawn.x_min - column * grid.cell_width;
        grid.top = drawn.y_min - row * grid.line_pitch;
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
    std::vector<PdfPage> pages_of(const std::string& pdf, const std::string& name)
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
    const std::string fronts = read_file(path("bifola.up"));
    const std::string backs = read_file(path("bifola.dwn"));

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
        std::vector<PdfPage> front_pages = pages_of(printer->jobs[0].bytes, "fronts.pdf");
        std::vector<PdfPage> back_pages = pages_of(printer->jobs[1].bytes, "backs.pdf");
        ASSERT_EQ(front_pages.size(), 2u);
        ASSERT_EQ(back_pages.size(), 1u);
        front_1 = front_pages[0];
        back_1 = back_pages[0];
        front_2 = front_pages[1];
    }

    GridSeen wide = grid_seen(front_1, fronts, "x2");
    const std::vector<GridSeen> others = {grid_seen(back_1, backs, "x68"), grid_seen(front_2, fronts, "x134")};
    for (const GridSeen& grid : others) {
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
