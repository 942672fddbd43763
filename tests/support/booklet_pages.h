// Reading a booklet's sides back: a page's grid on a side of a sheet, as
// each test works it out for its paper (where its first cell's corner
// lands, a cell's width and a line's pitch there, its turn), the boxes its
// cells take there, and the check that a half of a side holds the
// document's numbered lines ("linea N") at their cells, or nothing where a
// blank page pads the booklet; and a PDF document's page placed whole.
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

// The grid whose cell (0, 0) has its corner at (x, y) of the sheet, of
// cells cell points wide and lines pitch points apart, turned
// quarter_turns clockwise: its rows run right, down, left or up the sheet,
// its lines a quarter turn further.
CellFrame grid_on_sheet(double x, double y, double cell, double pitch, int quarter_turns);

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

// Where a PDF document's page lands on a sheet, as a test works it out:
// the sheet's point its top left corner goes to, its scale, and its turn
// (quarter turns clockwise).
struct PagePlace {
    double x = 0, y = 0;
    double scale = 1;
    int quarter_turns = 0;
};

// The words are the page's own (a PDF document's page read back), each at
// its box once the page is placed: the same words, none missing, none
// more. Each fault is a test failure that names what.
void expect_placed_page(const std::vector<PdfWord>& words, const PdfPage& page, const PagePlace& place,
                        const std::string& what);
