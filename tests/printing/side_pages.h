// What the end-to-end tests read back from the PDF a printer got for a
// side: which lines of the numbered document (support/e2e_run.h: "linea N")
// each page holds, and whether every line lies at its cell of the grid the
// program draws on the printer's paper, with the layout at its defaults
// (72 lines of 80 columns, the text from the fourth line).
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "support/pdf_words.h"

inline constexpr int page_lines = 72;
inline constexpr int page_columns = 80;
inline constexpr int first_text_row = 3;

// The document's lines on one page of a side; {0, 0} for a blank page.
struct SidePage {
    int first_line;
    int last_line;

    bool operator==(const SidePage&) const = default;
};
void PrintTo(const SidePage& page, std::ostream* out);

// The paper as the printer has it, in points, and the larger of each pair
// of opposite margins.
struct PrinterPaper {
    double width, length;
    double side_margin, end_margin;
};

// The grid the program draws on a paper: the sheet inside those margins.
struct Grid {
    double left, top, cell_width, line_pitch;
};
Grid grid_on(const PrinterPaper& paper);

// The lines each page of the PDF holds, read from its numbers.
std::vector<SidePage> lines_of_pages(const std::string& path);

// The PDF is sound and holds the side's pages, one a page of the paper's
// size, every line's "linea" at the grid's first column and its number two
// cells after, both on the line's own row.
void expect_side(const std::string& path, const std::vector<SidePage>& side, const PrinterPaper& paper,
                 const std::string& what);
