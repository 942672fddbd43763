// Page-file pages drawn as PDF sheets, read back with poppler: every word at
// its cell of the page's grid, the grid centred inside the hardware margins (the
// whole sheet where they leave no room), the sheet's size, a sound file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "pdf/pdf_sheets.h"
#include "support/booklet_pages.h"
#include "support/e2e_run.h"
#include "support/environment_variable.h"
#include "support/pdf_words.h"

namespace {

using Page = std::vector<std::string>;

constexpr double x_tolerance = 0.05;  // points
constexpr double y_tolerance = 0.1;

Paper a4_bare() { return Paper{"iso_a4_210x297mm", 595.28, 841.89, 0, 0, 0, 0}; }
// The generic PDF printer's papers: 18 pt left and right, 36 pt top and bottom.
Paper a4_generic() { return Paper{"iso_a4_210x297mm", 595.28, 841.89, 18, 36, 18, 36}; }
Paper letter_generic() { return Paper{"na_letter_8.5x11in", 612, 792, 18, 36, 18, 36}; }
// Margins that differ on every edge.
Paper a4_uneven() { return Paper{"iso_a4_210x297mm", 595.28, 841.89, 10, 40, 30, 20}; }

// Where a page's grid lies on the paper, in points from the sheet's top
// left: the first cell's corner, a cell's width and the line pitch. The
// grid fills the sheet inside the larger margin of each pair (left or
// right, top or bottom) and is centred on it; the cases below give it
// worked out by hand for their paper and grid.
struct Grid {
    double left, top, cell_width, line_pitch;
};

// A4 is 595.28 x 841.89 points, US letter 612 x 792.
// A4 without margins, 80 x 72: 595.28 / 80 = 7.441 wide, 841.89 / 72 = 11.692917 high.
constexpr Grid a4_bare_80x72{0, 0, 7.441, 11.692917};
// A4 inside 18 pt each side and 36 pt top and bottom: 595.28 - 2 * 18 = 559.28 across,
// 841.89 - 2 * 36 = 769.89 down.
//   80 x 72: 559.28 / 80 = 6.991, 769.89 / 72 = 10.692917.
constexpr Grid a4_generic_80x72{18, 36, 6.991, 10.692917};
//   100 x 72: 559.28 / 100 = 5.5928.
constexpr Grid a4_generic_100x72{18, 36, 5.5928, 10.692917};
//   80 x 80: 769.89 / 80 = 9.623625.
constexpr Grid a4_generic_80x80{18, 36, 6.991, 9.623625};
// Letter inside the same margins: 612 - 36 = 576 across, 792 - 72 = 720 down.
//   60 x 50: 576 / 60 = 9.6, 720 / 50 = 14.4.   80 x 72: 576 / 80 = 7.2, 720 / 72 = 10.
constexpr Grid letter_generic_60x50{18, 36, 9.6, 14.4};
constexpr Grid letter_generic_80x72{18, 36, 7.2, 10};
// A4 with margins left 10, right 30, top 20, bottom 40: the larger of each
// pair on both sides, 30 across and 40 down, so the grid starts at (30, 40)
// and spans 595.28 - 60 = 535.28 by 841.89 - 80 = 761.89; 80 x 72:
// 535.28 / 80 = 6.691, 761.89 / 72 = 10.581806.
constexpr Grid a4_uneven_80x72{30, 40, 6.691, 10.581806};

// Sheets of 200 x 100 points whose margins leave nothing to draw in: the
// grid takes the whole sheet, both ways, even when only one pair of margins
// is too wide. 20 x 10 cells: 200 / 20 = 10 wide, 100 / 10 = 10 high.
// Left 100 (right 0): 200 - 2 * 100 = 0 across, no room.
Paper no_room_across() { return Paper{"estrecha", 200, 100, 100, 5, 0, 5}; }
// Bottom 60 (top 0): 100 - 2 * 60 < 0 down; across, 10 a side would leave 180.
Paper no_room_down() { return Paper{"baja", 200, 100, 10, 60, 10, 0}; }
constexpr Grid whole_200x100_20x10{0, 0, 10, 10};

// A page of count lines, empty but for the given rows.
Page page_of(int count, std::vector<std::pair<int, std::string>> rows)
{
    Page page(static_cast<std::size_t>(count));
    for (auto& [row, text] : rows)
        page[static_cast<std::size_t>(row)] = std::move(text);
    return page;
}

std::string render(const TempDir& dir, const std::vector<Page>& pages, const Paper& paper, int columns,
                   int lines, TextCoding coding)
{
    std::string path = (dir.path() / "sheets.pdf").string();
    std::ofstream out(path, std::ios::binary);
    PdfSheets sheets([&out](std::string_view bytes) { return bool(out.write(bytes.data(), std::streamsize(bytes.size()))); },
                     paper, columns, lines, coding);
    for (const Page& page : pages) {
        for (const std::string& line : page)
            sheets.add_line(line);
        sheets.end_page();
    }
    EXPECT_TRUE(sheets.finish()) << sheets.error().reason;
    return path;
}

// Characters in a UTF-8 word: the cells it takes.
int cells_of(const std::string& text)
{
    return static_cast<int>(std::count_if(text.begin(), text.end(),
                                          [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

struct Word {
    int page, row, column;
    std::string text;  // as pdftotext gives it
};

struct DocumentCase {
    const char* name;
    std::vector<Page> pages;
    TextCoding coding;
    Paper paper;
    int columns, lines;          // the least grid asked for
    std::vector<Grid> grids;     // each page's grid, worked out by hand
    std::vector<Word> words;     // every word of the document
    bool inside_margins = true;  // false where the margins leave no room
};

void PrintTo(const DocumentCase& c, std::ostream* out) { *out << c.name; }

std::string spaces(int count) { return std::string(static_cast<std::size_t>(count), ' '); }

std::vector<DocumentCase> document_cases()
{
    return {
        {"default_layout",
         {page_of(72, {{0, "Primera linea"}, {3, "   sangria de tres"}, {71, spaces(74) + "ultima"}})},
         TextCoding::cp437, a4_bare(), 80, 72, {a4_bare_80x72},
         {{0, 0, 0, "Primera"}, {0, 0, 8, "linea"}, {0, 3, 3, "sangria"}, {0, 3, 11, "de"}, {0, 3, 14, "tres"},
          {0, 71, 74, "ultima"}}},
        {"changed_grid_on_letter",
         {page_of(50, {{0, "arriba"}, {49, spaces(57) + "fin"}})},
         TextCoding::cp437, letter_generic(), 60, 50, {letter_generic_60x50},
         {{0, 0, 0, "arriba"}, {0, 49, 57, "fin"}}},
        {"cp437_boxes_and_accents",
         {page_of(72, {{0, "\xC9\xCD\xCD\xBB caf\x82 ni\xA4o \xB0\xB1\xB2\xDB"}, {1, "\xBA  \xB3 \xAE\xE1\xBB"}})},
         TextCoding::cp437, a4_generic(), 80, 72, {a4_generic_80x72},
         {{0, 0, 0, "╔══╗"}, {0, 0, 5, "café"}, {0, 0, 10, "niño"}, {0, 0, 15, "░▒▓█"},
          {0, 1, 0, "║"}, {0, 1, 3, "│"}, {0, 1, 5, "«ß╗"}}},
        {"utf8_characters",
         {page_of(72, {{0, "año €10 → Ωμ"}, {2, "x\xFFy z"}})},
         TextCoding::utf8, a4_generic(), 80, 72, {a4_generic_80x72},
         {{0, 0, 0, "año"}, {0, 0, 4, "€10"}, {0, 0, 8, "→"}, {0, 0, 10, "Ωμ"},
          {0, 2, 0, "x\uFFFDy"}, {0, 2, 4, "z"}}},
        {"tabs_and_controls_cp437",
         {page_of(72, {{0, "a\tb"}, {1, "12345678\tz"}, {2, "\tx"}, {3, "ab\x01" "cd\x7F" "e"},
                       {4, "p\rq\x1Br\x0Cs"}, {5, "  \t\tt"}})},
         TextCoding::cp437, a4_generic(), 80, 72, {a4_generic_80x72},
         {{0, 0, 0, "a"}, {0, 0, 8, "b"}, {0, 1, 0, "12345678"}, {0, 1, 16, "z"}, {0, 2, 8, "x"},
          {0, 3, 0, "ab"}, {0, 3, 3, "cd"}, {0, 3, 6, "e"}, {0, 4, 0, "p"}, {0, 4, 2, "q"}, {0, 4, 4, "r"},
          {0, 4, 6, "s"}, {0, 5, 16, "t"}}},
        {"tabs_and_controls_utf8",
         {page_of(72, {{0, "ñ\tb"}, {1, "p\x1Bq\xC2\x85r\x7Fs"}})},
         TextCoding::utf8, a4_generic(), 80, 72, {a4_generic_80x72},
         {{0, 0, 0, "ñ"}, {0, 0, 8, "b"}, {0, 1, 0, "p"}, {0, 1, 2, "q"}, {0, 1, 4, "r"}, {0, 1, 6, "s"}}},
        {"line_wider_than_the_page",
         {page_of(72, {{0, "inicio"}, {5, spaces(95) + "final"}}), page_of(72, {{0, "normal"}})},
         TextCoding::cp437, a4_generic(), 80, 72, {a4_generic_100x72, a4_generic_80x72},
         {{0, 0, 0, "inicio"}, {0, 5, 95, "final"}, {1, 0, 0, "normal"}}},
        {"more_lines_than_the_page",
         {page_of(80, {{0, "arriba"}, {79, "abajo"}}), page_of(72, {{71, "normal"}})},
         TextCoding::cp437, a4_generic(), 80, 72, {a4_generic_80x80, a4_generic_80x72},
         {{0, 0, 0, "arriba"}, {0, 79, 0, "abajo"}, {1, 71, 0, "normal"}}},
        {"blank_page_between",
         {page_of(72, {{0, "uno"}}), Page{}, page_of(72, {{0, "tres"}})},
         TextCoding::cp437, a4_generic(), 80, 72, {a4_generic_80x72, a4_generic_80x72, a4_generic_80x72},
         {{0, 0, 0, "uno"}, {2, 0, 0, "tres"}}},
        {"letter_corners",
         {page_of(72, {{0, "esquina"}, {71, spaces(75) + "final"}})},
         TextCoding::cp437, letter_generic(), 80, 72, {letter_generic_80x72},
         {{0, 0, 0, "esquina"}, {0, 71, 75, "final"}}},
        {"a4_corners",
         {page_of(72, {{0, "esquina"}, {71, spaces(75) + "final"}})},
         TextCoding::cp437, a4_generic(), 80, 72, {a4_generic_80x72},
         {{0, 0, 0, "esquina"}, {0, 71, 75, "final"}}},
        {"uneven_margins",
         {page_of(72, {{0, "dentro"}, {71, spaces(74) + "limite"}})},
         TextCoding::cp437, a4_uneven(), 80, 72, {a4_uneven_80x72},
         {{0, 0, 0, "dentro"}, {0, 71, 74, "limite"}}},
        {"no_room_across",
         {page_of(10, {{0, "borde"}, {9, spaces(15) + "final"}})},
         TextCoding::cp437, no_room_across(), 20, 10, {whole_200x100_20x10},
         {{0, 0, 0, "borde"}, {0, 9, 15, "final"}}, false},
        {"no_room_down",
         {page_of(10, {{0, "borde"}, {9, spaces(15) + "final"}})},
         TextCoding::cp437, no_room_down(), 20, 10, {whole_200x100_20x10},
         {{0, 0, 0, "borde"}, {0, 9, 15, "final"}}, false},
    };
}

class PdfSheetsDocument : public ::testing::TestWithParam<DocumentCase> {};

TEST_P(PdfSheetsDocument, PutsEveryWordAtItsCell)
{
    const DocumentCase& c = GetParam();
    TempDir dir;
    std::string path = render(dir, c.pages, c.paper, c.columns, c.lines, c.coding);

    EXPECT_EQ(qpdf_check_problems(path), "");
    PdfInfo info = read_pdf_info(path);
    EXPECT_EQ(info.pages, static_cast<int>(c.pages.size()));
    EXPECT_NEAR(info.width, c.paper.width, 0.01);
    EXPECT_NEAR(info.height, c.paper.length, 0.01);

    std::vector<PdfPage> pages = read_pdf_words(path);
    ASSERT_EQ(pages.size(), c.pages.size());
    std::size_t word_count = 0;
    for (const PdfPage& page : pages) {
        EXPECT_NEAR(page.width, c.paper.width, 0.01);
        EXPECT_NEAR(page.height, c.paper.length, 0.01);
        word_count += page.words.size();
        // Nothing falls off: every word on the sheet, and inside the
        // printable area where the margins leave one.
        const Paper& p = c.paper;
        const Paper area = c.inside_margins ? p : Paper{p.name, p.width, p.length, 0, 0, 0, 0};
        for (const PdfWord& word : page.words) {
            EXPECT_GE(word.x_min, area.left - x_tolerance) << word.text;
            EXPECT_LE(word.x_max, area.width - area.right + x_tolerance) << word.text;
            EXPECT_GE(word.y_min, area.top - y_tolerance) << word.text;
            EXPECT_LE(word.y_max, area.length - area.bottom + y_tolerance) << word.text;
        }
    }
    EXPECT_EQ(word_count, c.words.size());

    for (const Word& expected : c.words) {
        const auto& words = pages[static_cast<std::size_t>(expected.page)].words;
        auto found = std::find_if(words.begin(), words.end(),
                                  [&](const PdfWord& word) { return word.text == expected.text; });
        ASSERT_NE(found, words.end()) << "no word \"" << expected.text << "\" on page " << expected.page + 1;
        const Grid& grid = c.grids[static_cast<std::size_t>(expected.page)];
        SCOPED_TRACE("word \"" + expected.text + "\" on page " + std::to_string(expected.page + 1));
        EXPECT_NEAR(found->x_min, grid.left + expected.column * grid.cell_width, x_tolerance);
        EXPECT_NEAR(found->x_max, grid.left + (expected.column + cells_of(expected.text)) * grid.cell_width,
                    x_tolerance);
        EXPECT_NEAR(found->y_min, grid.top + expected.row * grid.line_pitch, y_tolerance);
        EXPECT_NEAR(found->y_max, grid.top + (expected.row + 1) * grid.line_pitch, y_tolerance);
    }
}

INSTANTIATE_TEST_SUITE_P(Documents, PdfSheetsDocument, ::testing::ValuesIn(document_cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// A front page with its text from column 5 and the back with the mirrored
// margin: read back, both grids start at the same point with the same
// cells, so the back's text block lies behind the front's.
TEST(PdfSheets, FrontAndBackShareTheGrid)
{
    TempDir dir;
    Page front = page_of(72, {{3, spaces(5) + "frente 1"}, {68, spaces(5) + "fin 1"}});
    Page back = page_of(72, {{3, spaces(15) + "dorso 2"}, {68, spaces(15) + "fin 2"}});
    std::string path = render(dir, {front, back}, a4_uneven(), 80, 72, TextCoding::cp437);
    std::vector<PdfPage> pages = read_pdf_words(path);
    ASSERT_EQ(pages.size(), 2u);
    auto word = [&](int page, const std::string& text) {
        for (const PdfWord& w : pages[static_cast<std::size_t>(page)].words)
            if (w.text == text)
                return w;
        ADD_FAILURE() << "no word \"" << text << "\" on page " << page + 1;
        return PdfWord{};
    };
    // Origin and cell of each page's grid from two words of known cells.
    PdfWord front_top = word(0, "frente"), front_end = word(0, "fin");
    PdfWord back_top = word(1, "dorso"), back_end = word(1, "fin");
    double front_cell = (front_end.x_max - front_end.x_min) / 3;
    double back_cell = (back_end.x_max - back_end.x_min) / 3;
    EXPECT_NEAR(front_cell, back_cell, 0.001);
    EXPECT_NEAR(front_top.x_min - 5 * front_cell, back_top.x_min - 15 * back_cell, x_tolerance);
    EXPECT_NEAR(front_top.y_min, back_top.y_min, 0.001);
    EXPECT_NEAR(front_end.y_max, back_end.y_max, 0.001);
    // Centred: the text block's edges as far from each side of the sheet as
    // the larger margin of the pair.
    EXPECT_NEAR(front_top.x_min - 5 * front_cell, a4_uneven_80x72.left, x_tolerance);
    EXPECT_NEAR(a4_uneven().width - (back_top.x_min - 15 * back_cell + 80 * back_cell), a4_uneven_80x72.left,
                x_tolerance);
}

// ---- Several pages a side, placed ----

// A page placed, and its grid on the sheet worked out by hand.
struct PlacedPage {
    Placement placement;
    CellFrame grid;
};

struct PlacedCase {
    const char* name;
    Paper paper;
    SheetOrientation orientation;
    std::vector<PlacedPage> pages;  // one side's, in order
};
void PrintTo(const PlacedCase& c, std::ostream* out) { *out << c.name; }

class PlacedPages : public ::testing::TestWithParam<PlacedCase> {};

// Each page of the side holds its number at its first cell and "fin" at
// its last row's end; read back, each word takes its cells of the page's
// grid (the page fitted in its rectangle, turned, centred), and the side is
// one PDF page of the sheet as drawn.
TEST_P(PlacedPages, EachPageFitsItsRectangleTurnedAndCentred)
{
    const PlacedCase& c = GetParam();
    TempDir dir;
    const std::string path = (dir.path() / "side.pdf").string();
    std::ofstream out(path, std::ios::binary);
    PdfSheets sheets([&out](std::string_view bytes) { return bool(out.write(bytes.data(), std::streamsize(bytes.size()))); },
                     c.paper, 80, 72, TextCoding::cp437, c.orientation);
    for (std::size_t page = 0; page < c.pages.size(); ++page) {
        Page lines = page_of(72, {{0, "pagina" + std::to_string(page + 1)}, {71, spaces(77) + "fin"}});
        for (const std::string& line : lines)
            sheets.add_line(line);
        sheets.place_page(c.pages[page].placement);
    }
    sheets.end_side();
    ASSERT_TRUE(sheets.finish()) << sheets.error().reason;
    out.close();

    const bool landscape = c.orientation == SheetOrientation::landscape;
    const double width = landscape ? c.paper.length : c.paper.width;
    const double length = landscape ? c.paper.width : c.paper.length;
    std::vector<PdfPage> sides = read_pdf_words(path);
    ASSERT_EQ(sides.size(), 1u);
    EXPECT_NEAR(sides[0].width, width, 0.01);
    EXPECT_NEAR(sides[0].height, length, 0.01);
    EXPECT_EQ(sides[0].words.size(), 2 * c.pages.size());
    for (std::size_t page = 0; page < c.pages.size(); ++page) {
        const CellFrame& frame = c.pages[page].grid;
        const std::string number = "pagina" + std::to_string(page + 1);
        for (auto [text, row, column] : {std::tuple{number, 0, 0}, std::tuple{std::string("fin"), 71, 77}}) {
            SCOPED_TRACE(text + " of page " + std::to_string(page + 1));
            const PaperArea box = cells_box(frame, row, column, static_cast<int>(text.size()));
            auto found = std::find_if(sides[0].words.begin(), sides[0].words.end(), [&](const PdfWord& word) {
                return word.text == text && std::abs(word.x_min - box.left) < 0.1 &&
                       std::abs(word.y_min - box.top) < 0.1;
            });
            ASSERT_NE(found, sides[0].words.end()) << "not at (" << box.left << ", " << box.top << ")";
            EXPECT_NEAR(found->x_max, box.left + box.width, 0.1);
            EXPECT_NEAR(found->y_max, box.top + box.length, 0.1);
        }
    }
}

constexpr Placement upper_turned{0, 0, 1, 0.5, 1}, lower_turned{0, 0.5, 1, 0.5, 1};
constexpr Placement left_half{0, 0, 0.5, 1, 0}, right_half{0.5, 0, 0.5, 1, 0};

// The grids, worked out by hand. The printable area is inside the larger
// margin of each pair, and a page's own shape is the upright sheet's: for
// A4 inside 18 and 36 pt, 559.28 x 769.89 from (18, 36); inside the uneven
// margins (10 and 30 at the sides, 40 and 20 at the ends), 535.28 x 761.89
// from (30, 40); Letter inside 18 and 36 pt, 576 x 720 from (18, 36).
INSTANTIATE_TEST_SUITE_P(
    Sides, PlacedPages,
    ::testing::Values(
        // Each half 559.28 x 384.945; the page across it scaled by 384.945 /
        // 559.28 = 0.688287, 529.9051 long, centred: its top left at the
        // half's top, x 297.64 + 264.9525. A cell 4.811813, a line 7.359793.
        PlacedCase{"HalvesOneAboveTheOtherTurned",
                   a4_generic(),
                   SheetOrientation::portrait,
                   {{upper_turned, grid_on_sheet(562.5925, 36, 4.811813, 7.359793, 1)},
                    {lower_turned, grid_on_sheet(562.5925, 420.945, 4.811813, 7.359793, 1)}}},
        // Each half 535.28 x 380.945, the side turned end over end: the
        // upper page now below, turned the other way. Scaled by 535.28 /
        // 761.89 = 0.702569 (380.945 / 535.28 = 0.7117 would not fit
        // across), 376.0709 down the sheet, centred: its top left at the
        // half's left, below the half's middle (y 611.4175 for the lower
        // half, 230.4725 for the upper) by 188.0355. A cell 4.700887, a
        // line 7.434444.
        PlacedCase{"HalvesTurnedEndOverEnd",
                   a4_uneven(),
                   SheetOrientation::portrait,
                   {{half_turned(upper_turned), grid_on_sheet(30, 799.453, 4.700887, 7.434444, 3)},
                    {half_turned(lower_turned), grid_on_sheet(30, 418.508, 4.700887, 7.434444, 3)}}},
        // The landscape sheet's area 769.89 x 559.28 from (36, 18), each
        // half 384.945 x 559.28: the page upright scaled by 384.945 / 559.28
        // = 0.688287, 529.9051 long, (559.28 - 529.9051) / 2 = 14.6875 down.
        PlacedCase{"HalvesSideBySideOnALandscapeSheet",
                   a4_generic(),
                   SheetOrientation::landscape,
                   {{left_half, grid_on_sheet(36, 32.6875, 4.811813, 7.359793, 0)},
                    {right_half, grid_on_sheet(420.945, 32.6875, 4.811813, 7.359793, 0)}}},
        // Quarters of 288 x 360. Upright (and upside down) the page fits by
        // half, 3.6 a cell and 5 a line; across, by 288 / 720 = 0.4, 230.4
        // down the sheet and 288 across, 2.88 a cell and 4 a line, centred
        // 64.8 from the quarter's top and bottom.
        PlacedCase{"FourQuartersEveryTurn",
                   letter_generic(),
                   SheetOrientation::portrait,
                   {{{0, 0, 0.5, 0.5, 0}, grid_on_sheet(18, 36, 3.6, 5, 0)},
                    {{0.5, 0, 0.5, 0.5, 1}, grid_on_sheet(594, 100.8, 2.88, 4, 1)},
                    {{0, 0.5, 0.5, 0.5, 2}, grid_on_sheet(306, 756, 3.6, 5, 2)},
                    {{0.5, 0.5, 0.5, 0.5, 3}, grid_on_sheet(306, 691.2, 2.88, 4, 3)}}},
        // Upright in a rectangle wider than the page: each half 559.28 x
        // 384.945, the page scaled by 384.945 / 769.89 = 0.5, 279.64 wide,
        // centred 139.82 from each side. A cell 3.4955, a line 5.346458; the
        // lower one upside down, its top left at the bottom right.
        PlacedCase{"UprightInWideHalves",
                   a4_generic(),
                   SheetOrientation::portrait,
                   {{{0, 0, 1, 0.5, 0}, grid_on_sheet(157.82, 36, 3.4955, 5.346458, 0)},
                    {{0, 0.5, 1, 0.5, 2}, grid_on_sheet(437.46, 805.89, 3.4955, 5.346458, 2)}}},
        // The whole area, upside down: the page's top left at the area's
        // bottom right, 6.991 a cell and 10.692917 a line as drawn upright.
        PlacedCase{"WholeSheetUpsideDown",
                   a4_generic(),
                   SheetOrientation::portrait,
                   {{half_turned(whole_sheet), grid_on_sheet(577.28, 805.89, 6.991, 10.692917, 2)}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The same worked out by hand, for one page: A4 inside 18 and 36 pt, its
// upper half (18, 36) 559.28 x 384.945 points; the page turned a quarter
// lies across it, 769.89 x 559.28 scaled by 384.945 / 559.28 = 0.688287 to
// 529.905 x 384.945, centred: 4.811813 points a cell, 7.359792 a line. Its
// top left is at the half's top right, x 297.64 + 264.9525 = 562.5925 and y
// 36; its first row runs down the sheet at x 555.2327 to 562.5925.
TEST(PdfSheets, AQuarterTurnedHalfWorkedOutByHand)
{
    TempDir dir;
    const std::string path = (dir.path() / "half.pdf").string();
    std::ofstream out(path, std::ios::binary);
    PdfSheets sheets([&out](std::string_view bytes) { return bool(out.write(bytes.data(), std::streamsize(bytes.size()))); },
                     a4_generic(), 80, 72, TextCoding::cp437);
    sheets.add_line("uno");
    sheets.place_page({0, 0, 1, 0.5, 1});
    sheets.end_side();
    ASSERT_TRUE(sheets.finish());
    out.close();
    std::vector<PdfPage> sides = read_pdf_words(path);
    ASSERT_EQ(sides.size(), 1u);
    ASSERT_EQ(sides[0].words.size(), 1u);
    const PdfWord& word = sides[0].words[0];
    EXPECT_EQ(word.text, "uno");
    EXPECT_NEAR(word.x_min, 555.2327, 0.05);
    EXPECT_NEAR(word.x_max, 562.5925, 0.05);
    EXPECT_NEAR(word.y_min, 36, 0.05);
    EXPECT_NEAR(word.y_max, 36 + 3 * 4.811813, 0.05);
}

// The document reaches the sink page by page, not at the end: what a long
// run holds does not grow with it.
TEST(PdfSheets, SendsPagesAsTheyAreDrawn)
{
    std::size_t received = 0;
    PdfSheets sheets([&](std::string_view bytes) { received += bytes.size(); return true; },
                     a4_generic(), 80, 72, TextCoding::cp437);
    Page page = page_of(72, {{0, "Las paginas salen a medida que se dibujan"}, {40, spaces(20) + "0123456789"}});
    std::vector<std::size_t> after;
    for (int n = 0; n < 400; ++n) {
        for (const std::string& line : page)
            sheets.add_line(line);
        sheets.end_page();
        if (n % 100 == 99)
            after.push_back(received);
    }
    ASSERT_TRUE(sheets.finish()) << sheets.error().reason;
    ASSERT_EQ(after.size(), 4u);
    EXPECT_GT(after[0], 0u);
    for (std::size_t i = 1; i < after.size(); ++i)
        EXPECT_GT(after[i], after[i - 1]) << "nothing sent between page " << i * 100 << " and " << (i + 1) * 100;
    EXPECT_GT(after.back(), received / 2);
}

TEST(PdfSheets, ASinkThatRefusesBytesFailsTheDocument)
{
    int calls = 0;
    PdfSheets sheets([&](std::string_view) { return ++calls < 2; }, a4_generic(), 80, 72, TextCoding::cp437);
    for (int n = 0; n < 50; ++n) {
        sheets.add_line("texto");
        sheets.end_page();
    }
    EXPECT_FALSE(sheets.finish());
    EXPECT_EQ(sheets.error().fault, DrawFault::sink_refused);
    EXPECT_EQ(calls, 2) << "the sink was asked again after it refused";
}

// A run that stops midway drops its document: nothing more reaches the sink.
TEST(PdfSheets, AnUnfinishedDocumentSendsNothingMore)
{
    std::size_t received = 0;
    std::size_t before_end = 0;
    {
        PdfSheets sheets([&](std::string_view bytes) { received += bytes.size(); return true; }, a4_generic(), 80,
                         72, TextCoding::cp437);
        for (int n = 0; n < 20; ++n) {
            sheets.add_line("texto");
            sheets.end_page();
        }
        before_end = received;
    }
    EXPECT_EQ(received, before_end);
}

TEST(PdfSheets, FindsItsFont)
{
    DrawError error{DrawFault::cairo_failed, "sin", "mirar"};
    EXPECT_TRUE(pdf_font_available(error)) << error.font;
    EXPECT_EQ(error, DrawError{});
}

// Without the font nothing is drawn and the reason names it. Fontconfig
// reads its configuration once a process, so this runs in a fresh one.
TEST(PdfSheetsDeathTest, WithoutTheFontSaysSo)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TempDir dir;
    std::string config = (dir.path() / "fonts.conf").string();
    std::ofstream(config) << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
    // The child runs this test again from its start and makes its own
    // folder: under this one, where the end of the test looks for it.
    const std::filesystem::path child_temporary = dir.path() / "tmp";
    std::filesystem::create_directory(child_temporary);
    EnvironmentVariable temporary("TMPDIR", child_temporary.string());
    EXPECT_EXIT(
        {
            EnvironmentVariable empty("FONTCONFIG_FILE", config);
            DrawError error;
            bool available = pdf_font_available(error);
            std::size_t sent = 0;
            PdfSheets sheets([&](std::string_view bytes) { sent += bytes.size(); return true; }, a4_generic(), 80,
                             72, TextCoding::cp437);
            sheets.add_line("texto");
            sheets.end_page();
            bool finished = sheets.finish();
            std::fprintf(stderr, "[%s] [%s]\n", error.font.c_str(), sheets.error().font.c_str());
            // std::exit runs no destructor: the folder this process made
            // (a "threadsafe" death test runs the whole test again) goes now.
            std::filesystem::remove_all(dir.path());
            std::exit(!available && !finished && sent == 0 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "\\[.*DejaVu Sans Mono.*\\] \\[.*DejaVu Sans Mono.*\\]");
    EXPECT_TRUE(std::filesystem::is_empty(child_temporary)) << "the child left its folder";
}

}  // namespace
