// Reading a booklet's sides back: where a page lands on a side of a sheet
// (a rectangle of the sheet, a PaperArea in points, a turn, the page's own
// shape fitted and centred in it), the boxes its cells take there, and the
// check that a half of a side holds the document's numbered lines
// ("linea N") at their cells, or nothing where a blank page pads the booklet.
#pragma once

#include <string>
#include <vector>

#include "paper/paper.h"
#include "support/pdf_words.h"

// A page's grid on the sheet: the corner of its cell (0, 0) (the page's
// top left, wherever the turn puts it), one cell across the page and one
// line down it, as vectors on the sheet.
struct CellFrame {
    double x = 0, y = 0;
    double across_x = 0, across_y = 0;
    double down_x = 0, down_y = 0;
};

// A page of own_width x own_length points holding a grid of columns x
// lines, turned quarter_turns clockwise (a quarter turn lays it across the
// area), scaled to fit the area and centred in it.
CellFrame fitted_page(const PaperArea& area, int quarter_turns, double own_width, double own_length, int columns,
                      int lines);

// The box that count cells from (row, column) take on the sheet.
PaperArea cells_box(const CellFrame& frame, int row, int column, int count);

// A page's box (points from the page's top left) where the frame puts it
// on the sheet, the frame's cells being the page's points.
PaperArea box_on_sheet(const CellFrame& frame, double x_min, double y_min, double x_max, double y_max);

// The words of a side whose centre lies inside the area.
std::vector<PdfWord> words_in(const PdfPage& side, const PaperArea& area);

// The words are the document's lines first to last, "linea" at column 0 and
// the number at column 6 of rows from first_row on, each at its cells of
// the frame, and nothing else; none at all when first is 0 (a blank page).
// Each fault is a test failure that names what.
void expect_numbered_lines(const std::vector<PdfWord>& words, const CellFrame& frame, int first_row, int first,
                           int last, const std::string& what);

// The words are the page's own (a PDF document's page read back), each at
// its box once the page is fitted in the area, turned, and centred: the
// same words, none missing, none more. Each fault is a test failure that
// names what.
void expect_placed_page(const std::vector<PdfWord>& words, const PdfPage& page, const PaperArea& area,
                        int quarter_turns, const std::string& what);
