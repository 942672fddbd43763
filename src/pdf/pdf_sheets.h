// Pages of a page file drawn as a PDF document: each page a grid of
// monospaced cells, placed on a side of a sheet: by default filling the
// sheet inside its hardware margins, else in the placement's rectangle,
// turned; one page a side, or several (a booklet's two halves).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "paper/paper.h"
#include "pdf/byte_sink.h"
#include "pdf/draw_error.h"
#include "pdf/placement.h"

// How the bytes of a page-file line map to characters.
enum class TextCoding { cp437, utf8 };

// How each sheet is drawn: as the paper is named (upright), or turned a
// quarter, its width and length swapped.
enum class SheetOrientation { portrait, landscape };

// The monospaced font the pages are drawn in, looked up with fontconfig.
// False, with the reason in error, when the system has no such font.
bool pdf_font_available(DrawError& error);

// How many cells a page-file line (its line end taken off) takes across
// a page: one a character, a control character included, a tab up to the
// next multiple of 8 columns.
int page_line_cells(std::string_view line, TextCoding coding);

class PdfSheets {
public:
    // A page's grid is at least columns x lines cells; more when a page
    // holds a wider line or more lines (give the widest and longest of the
    // document, so that every page has the same grid). The PDF's bytes go
    // to the sink as cairo makes them (from end_page and finish, page by
    // page); its false stops the document. Without the font nothing is drawn or
    // sent, and finish() is false with the reason. Destroyed unfinished,
    // the document is dropped: the sink gets nothing more. A page's own
    // shape is the paper's printable area, upright, whichever way the
    // sheets are drawn.
    PdfSheets(ByteSink sink, const Paper& paper, int columns, int lines, TextCoding coding,
              SheetOrientation orientation = SheetOrientation::portrait);
    ~PdfSheets();
    PdfSheets(const PdfSheets&) = delete;
    PdfSheets& operator=(const PdfSheets&) = delete;

    // One line of the current page, its line end (CR LF or LF) taken off.
    void add_line(std::string_view line);
    // Draws the page held so far on the side being drawn, at the placement
    // (a page with no lines leaves its place blank).
    void place_page(const Placement& placement);
    // The side is complete and goes out: the next page starts a new one.
    void end_side();
    // A page on a side of its own: place_page, then end_side.
    void end_page(const Placement& placement = whole_sheet);
    // Completes the document. False when the sink refused bytes or cairo
    // failed; error() says why.
    bool finish();
    DrawError error() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};
