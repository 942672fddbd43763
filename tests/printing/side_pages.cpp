/*
 * Turns the words read from a PDF's pages back into line numbers and compares them with what a
 * side should hold. One path reduces each page to its lowest and highest number; the other checks
 * the whole file, then the page count, then each page's size and the place of its words on a grid
 * derived from the paper. Failures are reported through gtest, so the checks return nothing to
 * their caller.
 */
#include "side_pages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>

namespace {

// A word that is a line's number.
bool is_number(const PdfWord& word)
{
    // The round trip through int refuses words atoi would half accept: "12a" gives 12 and "007"
    // gives 7, neither equal to its text.
    return !word.text.empty() && std::to_string(std::atoi(word.text.c_str())) == word.text;
}

// Every line of a side's page: "linea" at the grid's first column and the
// line's number two cells after its five letters, both on the line's own
// row from the fourth one, at the same height within their rows.
// (pdftotext reads the column of "linea" before the column of numbers.)
void expect_lines_at_their_cells(const PdfPage& page, const SidePage& side, const Grid& grid, const std::string& what)
{
    std::vector<PdfWord> labels;
    // One slot a line: 133-198 makes 66. A number that never turns up leaves its slot empty, and
    // the text comparison below fails for that row.
    std::vector<PdfWord> numbers(side.last_line - side.first_line + 1);
    for (const PdfWord& word : page.words) {
        int number = std::atoi(word.text.c_str());
        if (word.text == "linea")
            labels.push_back(word);
        else if (number >= side.first_line && number <= side.last_line && is_number(word))
            numbers[number - side.first_line] = word;
        else
            ADD_FAILURE() << what << ": a word that is not ours: " << word.text;
    }
    // Leaves this function on a mismatch, since the code below indexes both vectors by the same
    // row.
    ASSERT_EQ(labels.size(), numbers.size()) << what;
    // Numbers are already placed by value; labels are all alike, so only their height can pair
    // them with a row.
    std::sort(labels.begin(), labels.end(), [](const PdfWord& a, const PdfWord& b) { return a.y_min < b.y_min; });
    // Taken from the first label and demanded of every other word; the bounds below keep a page
    // shifted by a whole row from passing as a large offset.
    double offset = labels[0].y_min - (grid.top + first_text_row * grid.line_pitch);  // the glyphs' top in a row
    EXPECT_GE(offset, 0) << what;
    EXPECT_LT(offset, grid.line_pitch / 2) << what;
    for (std::size_t row = 0; row < numbers.size(); ++row) {
        std::string line = what + ", line " + std::to_string(side.first_line + row);
        double row_top = grid.top + (first_text_row + row) * grid.line_pitch;
        EXPECT_EQ(numbers[row].text, std::to_string(side.first_line + row)) << line;
        EXPECT_NEAR(labels[row].x_min, grid.left, 0.05) << line;
        EXPECT_NEAR(numbers[row].x_min, grid.left + 6 * grid.cell_width, 0.05) << line;
        EXPECT_NEAR(labels[row].y_min - row_top, offset, 0.05) << line;
        EXPECT_NEAR(numbers[row].y_min - row_top, offset, 0.05) << line;
    }
}

}  // namespace

void PrintTo(const SidePage& page, std::ostream* out)
{
    *out << page.first_line << "-" << page.last_line;
}

Grid grid_on(const PrinterPaper& paper)
{
    // With a width of 612 and side margins of 18, a cell is 576 / 80 = 7.2 points wide.
    return {paper.side_margin, paper.end_margin, (paper.width - 2 * paper.side_margin) / page_columns,
            (paper.length - 2 * paper.end_margin) / page_lines};
}

std::vector<SidePage> lines_of_pages(const std::string& path)
{
    std::vector<SidePage> sides;
    for (const PdfPage& page : read_pdf_words(path)) {
        SidePage side{0, 0};
        for (const PdfWord& word : page.words) {
            if (!is_number(word))
                continue;
            int number = std::atoi(word.text.c_str());
            // Zero means no number seen yet; without that test the minimum would stay 0.
            side.first_line = side.first_line == 0 ? number : std::min(side.first_line, number);
            side.last_line = std::max(side.last_line, number);
        }
        sides.push_back(side);
    }
    return sides;
}

void expect_side(const std::string& path, const std::vector<SidePage>& side, const PrinterPaper& paper,
                 const std::string& what)
{
    EXPECT_EQ(qpdf_check_problems(path), "") << what;
    std::vector<PdfPage> pages = read_pdf_words(path);
    // Must stop here on a difference, as the loop indexes both by the same i.
    ASSERT_EQ(pages.size(), side.size()) << what;
    Grid grid = grid_on(paper);
    for (std::size_t i = 0; i < side.size(); ++i) {
        std::string page = what + " page " + std::to_string(i + 1);
        EXPECT_NEAR(pages[i].width, paper.width, 0.5) << page;
        EXPECT_NEAR(pages[i].height, paper.length, 0.5) << page;
        expect_lines_at_their_cells(pages[i], side[i], grid, page);
    }
}
