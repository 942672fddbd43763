// Each page a grid of cells: its lines held as glyphs at their cells until
// the page ends (drawing the page), then placed on the side in one pass
// (a rectangle and a turn, the page scaled to fit it), and the side sent
// on by cairo's PDF surface once it is complete.
#include "pdf/pdf_sheets.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <vector>

#include "pdf/pdf_font.h"
#include "text/cp437.h"

namespace {

constexpr int tab_stop = 8;
constexpr unsigned long blank = ~0ul;  // a cell with nothing drawn in it
// Blanks between two glyphs of a line, up to this many, are drawn as the
// space glyph: cairo writes a run of glyphs at their advances faster than
// one with gaps to skip. Margins and wider gaps are skipped.
constexpr int drawn_gap = 8;

bool is_control(char32_t character)
{
    return character < 0x20 || (character >= 0x7F && character <= 0x9F);
}

bool is_blank(char32_t character) { return character == U' ' || character == U'\u00A0'; }

// The cells of a line: every byte one cell, a tab up to the next stop.
// cell(column, byte) for each byte that takes one; returns the width.
template <class Cell>
int cp437_cells(std::string_view line, Cell cell)
{
    int column = 0;
    for (char c : line) {
        auto byte = static_cast<unsigned char>(c);
        if (byte == '\t') {
            column = (column / tab_stop + 1) * tab_stop;
            continue;
        }
        cell(column++, byte);
    }
    return column;
}

// The same for UTF-8: every character one cell, a malformed byte one cell
// of U+FFFD; cell(column, first byte, character).
template <class Cell>
int utf8_cells(std::string_view line, Cell cell)
{
    int column = 0;
    std::size_t at = 0;
    while (at < line.size()) {
        std::size_t length = 1;
        auto byte = static_cast<unsigned char>(line[at]);
        char32_t character = byte < 0x80 ? byte : utf8_decode(line.substr(at), length);
        at += length;
        if (character == U'\t') {
            column = (column / tab_stop + 1) * tab_stop;
            continue;
        }
        cell(column++, byte, character);
    }
    return column;
}

}  // namespace

struct PdfSheets::State {
    ByteSink sink;
    Paper paper;
    Paper sheet;  // the paper as each sheet is drawn
    int min_columns;
    int min_lines;
    TextCoding coding;
    DrawError error;
    bool sink_refused = false;
    bool closed = false;  // finished, or being destroyed unfinished

    std::unique_ptr<PdfFont> font;
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    unsigned long cp437_glyphs[256]{};

    // The page so far, drawn on its cells: each drawn cell a glyph whose x
    // and y hold its column and row until the page is placed.
    std::vector<cairo_glyph_t> glyphs;
    unsigned long space_glyph = 0;
    int last_drawn = -1;  // column of the line's last glyph so far
    int lines = 0;
    int columns = 0;

    State(ByteSink s, const Paper& p, int c, int l, TextCoding t, SheetOrientation o)
        : sink(std::move(s)), paper(p), sheet(o == SheetOrientation::landscape ? turned_paper(p) : p),
          min_columns(std::max(c, 1)), min_lines(std::max(l, 1)), coding(t)
    {
    }
    ~State()
    {
        closed = true;
        if (cr)
            cairo_destroy(cr);
        if (surface)
            cairo_surface_destroy(surface);
    }

    static cairo_status_t write(void* closure, const unsigned char* data, unsigned int length);
    void open();
    void add_cell(int column, unsigned long glyph);
    int add_cp437(std::string_view line);
    int add_utf8(std::string_view line);
    void place_page(const Placement& placement);
};

// Where cairo writes the document as it goes; refused bytes stop it. A
// document dropped unfinished still has its end written as its surface goes:
// those bytes are taken and go nowhere, since a failed write there leaks in
// cairo 1.18.
cairo_status_t PdfSheets::State::write(void* closure, const unsigned char* data, unsigned int length)
{
    auto& state = *static_cast<State*>(closure);
    if (state.closed)
        return CAIRO_STATUS_SUCCESS;
    if (state.sink_refused)
        return CAIRO_STATUS_WRITE_ERROR;
    if (!state.sink({reinterpret_cast<const char*>(data), length})) {
        state.sink_refused = true;
        return CAIRO_STATUS_WRITE_ERROR;
    }
    return CAIRO_STATUS_SUCCESS;
}

void PdfSheets::State::open()
{
    font = PdfFont::find(error);
    if (!font)
        return;
    space_glyph = font->glyph(U' ');
    for (int byte = 0; byte < 256; ++byte) {
        char32_t character = byte < 0x20 || byte == 0x7F ? U'\0' : cp437_to_unicode(static_cast<std::uint8_t>(byte));
        cp437_glyphs[byte] = character == U'\0' || is_blank(character) ? blank : font->glyph(character);
    }
    surface = cairo_pdf_surface_create_for_stream(write, this, sheet.width, sheet.length);
    cr = cairo_create(surface);
    cairo_set_font_face(cr, font->face());
    cairo_set_font_options(cr, font->options());
    cairo_set_source_rgb(cr, 0, 0, 0);
}

void PdfSheets::State::add_cell(int column, unsigned long glyph)
{
    if (glyph == blank)
        return;
    auto row = static_cast<double>(lines);
    if (last_drawn >= 0 && column - last_drawn - 1 <= drawn_gap) {
        for (int gap = last_drawn + 1; gap < column; ++gap)
            glyphs.push_back({space_glyph, static_cast<double>(gap), row});
    }
    glyphs.push_back({glyph, static_cast<double>(column), row});
    last_drawn = column;
}

// 0x01 to 0x1F are control characters here, not the PC's pictures.
int PdfSheets::State::add_cp437(std::string_view line)
{
    return cp437_cells(line, [this](int column, unsigned char byte) { add_cell(column, cp437_glyphs[byte]); });
}

int PdfSheets::State::add_utf8(std::string_view line)
{
    return utf8_cells(line, [this](int column, unsigned char byte, char32_t character) {
        if (byte < 0x80)
            add_cell(column, cp437_glyphs[byte]);  // ASCII is the same in both
        else
            add_cell(column, is_control(character) || is_blank(character) ? blank : font->glyph(character));
    });
}

void PdfSheets::State::place_page(const Placement& placement)
{
    int page_columns = std::max(min_columns, columns);
    int page_lines = std::max(min_lines, lines);
    const PaperArea area = placed_area(printable_area(sheet), placement);
    const int turns = clockwise_turns(placement.quarter_turns);
    // A page turned a quarter lies across its rectangle. It keeps its own
    // shape, scaled to fit, and is centred in the rectangle.
    const auto [across, down] = turned_room(area, turns);
    const PaperArea own = printable_area(paper);
    const double scale = std::min(across / own.width, down / own.length);
    const double page_width = own.width * scale;
    const double page_length = own.length * scale;
    double left = area.left + (area.width - page_width) / 2;
    double top = area.top + (area.length - page_length) / 2;
    if (turns != 0) {
        // Drawn about the rectangle's centre, turned.
        cairo_save(cr);
        cairo_translate(cr, area.left + area.width / 2, area.top + area.length / 2);
        cairo_rotate(cr, turns * 1.5707963267948966);
        left = -page_width / 2;
        top = -page_length / 2;
    }
    const double cell_width = page_width / page_columns;
    const double line_pitch = page_length / page_lines;
    const FontMetrics& metrics = font->metrics();
    // Glyphs fill their cells: the natural advance is the cell's width, the
    // height from ascent to descent the line pitch.
    double x_scale = cell_width / metrics.advance;
    double y_scale = line_pitch / (metrics.ascent + metrics.descent);
    double baseline = top + metrics.ascent * y_scale;
    for (cairo_glyph_t& glyph : glyphs) {
        glyph.x = left + glyph.x * cell_width;
        glyph.y = baseline + glyph.y * line_pitch;
    }
    if (!glyphs.empty()) {
        cairo_matrix_t size;
        cairo_matrix_init_scale(&size, x_scale, y_scale);
        cairo_set_font_matrix(cr, &size);
        cairo_show_glyphs(cr, glyphs.data(), static_cast<int>(glyphs.size()));
    }
    if (turns != 0)
        cairo_restore(cr);
    glyphs.clear();
    lines = 0;
    columns = 0;
}

PdfSheets::PdfSheets(ByteSink sink, const Paper& paper, int columns, int lines, TextCoding coding,
                     SheetOrientation orientation)
    : state_(std::make_unique<State>(std::move(sink), paper, columns, lines, coding, orientation))
{
    state_->open();
}

PdfSheets::~PdfSheets() = default;

void PdfSheets::add_line(std::string_view line)
{
    State& s = *state_;
    if (!s.cr)
        return;
    s.last_drawn = -1;
    int width = s.coding == TextCoding::utf8 ? s.add_utf8(line) : s.add_cp437(line);
    s.columns = std::max(s.columns, width);
    ++s.lines;
}

void PdfSheets::place_page(const Placement& placement)
{
    if (state_->cr)
        state_->place_page(placement);
}

void PdfSheets::end_side()
{
    if (state_->cr)
        cairo_show_page(state_->cr);
}

void PdfSheets::end_page(const Placement& placement)
{
    place_page(placement);
    end_side();
}

bool PdfSheets::finish()
{
    State& s = *state_;
    if (s.closed || !s.cr)
        return s.closed && s.error == DrawError{};
    cairo_status_t status = cairo_status(s.cr);
    cairo_destroy(s.cr);
    s.cr = nullptr;
    cairo_surface_finish(s.surface);
    if (status == CAIRO_STATUS_SUCCESS)
        status = cairo_surface_status(s.surface);
    s.closed = true;
    if (s.sink_refused)
        s.error = {DrawFault::sink_refused, {}, {}};
    else if (status != CAIRO_STATUS_SUCCESS)
        s.error = {DrawFault::cairo_failed, {}, cairo_status_to_string(status)};
    return s.error == DrawError{};
}

DrawError PdfSheets::error() const { return state_->error; }

int page_line_cells(std::string_view line, TextCoding coding)
{
    if (coding == TextCoding::utf8)
        return utf8_cells(line, [](int, unsigned char, char32_t) {});
    return cp437_cells(line, [](int, unsigned char) {});
}
