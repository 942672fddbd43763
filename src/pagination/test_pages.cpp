/*
 * Composes the test sheets as plain lines of text. A table of dots supplies the large letters,
 * big_text enlarges them, and test_page stacks the blocks from top to bottom, each centred as it
 * is added. Front and back keep the same line positions for their large marks, and the finished
 * page is brought to the length the caller asks for.
 */
#include "pagination/test_pages.h"

#include <algorithm>
#include <array>

namespace {

constexpr int glyph_width = 5;
constexpr int glyph_height = 7;

struct Glyph {
    char letter;
    std::array<const char*, glyph_height> rows;  // 'x' a dot of ink
};

// Holds just the characters that "front", "back" and the sheet numbers 1 and 2 need. A third sheet
// would show a blank space for its number until a '3' is added.
constexpr std::array<Glyph, 11> glyphs{{
    {'1', {"..x..", ".xx..", "..x..", "..x..", "..x..", "..x..", ".xxx."}},
    {'2', {".xxx.", "x...x", "....x", "...x.", "..x..", ".x...", "xxxxx"}},
    {'a', {".....", ".....", ".xxx.", "....x", ".xxxx", "x...x", ".xxxx"}},
    {'b', {"x....", "x....", "x.xx.", "xx..x", "x...x", "x...x", "xxxx."}},
    {'c', {".....", ".....", ".xxx.", "x....", "x....", "x...x", ".xxx."}},
    {'f', {"..xx.", ".x..x", ".x...", "xxx..", ".x...", ".x...", ".x..."}},
    {'k', {"x....", "x....", "x..x.", "x.x..", "xx...", "x.x..", "x..x."}},
    {'n', {".....", ".....", "x.xx.", "xx..x", "x...x", "x...x", "x...x"}},
    {'o', {".....", ".....", ".xxx.", "x...x", "x...x", "x...x", ".xxx."}},
    {'r', {".....", ".....", "x.xx.", "xx..x", "x....", "x....", "x...."}},
    {'t', {".x...", ".x...", "xxx..", ".x...", ".x...", ".x..x", "..xx."}},
}};

const Glyph* glyph_of(char letter)
{
    for (const Glyph& glyph : glyphs)
        if (glyph.letter == letter)
            return &glyph;
    return nullptr;
}

// The arrow at the top edge, pointing at it: a head and a shaft, each line
// centred on the head's widest.
std::vector<std::string> arrow(char ink)
{
    constexpr int widest = 14;
    std::vector<std::string> lines;
    // The head's widths 2, 6, 10 and 14 get indents of 6, 4, 2 and 0, and the shaft's 4 gets 5.
    // Even widths keep every line exactly centred.
    for (int width : {2, 6, 10, widest, 4, 4, 4})
        lines.push_back(std::string((widest - width) / 2, ' ') + std::string(width, ink));
    return lines;
}

// The lines as one block, centred by its widest line: a picture keeps its
// shape.
void add_centred(std::vector<std::string>& page, const std::vector<std::string>& lines)
{
    std::size_t widest = 0;
    for (const std::string& line : lines)
        widest = std::max(widest, line.size());
    // No line may be wider than test_page_columns: the subtraction is unsigned and would wrap
    // round to an enormous indent.
    const std::string indent((test_page_columns - widest) / 2, ' ');
    for (const std::string& line : lines) {
        std::string placed = indent + line;
        // On a blank line find_last_not_of returns npos, and npos + 1 wraps to 0, so the erase
        // starts at the first character.
        placed.erase(placed.find_last_not_of(' ') + 1);  // all of it when blank
        page.push_back(placed);
    }
}

void add_centred(std::vector<std::string>& page, const std::string& line) { add_centred(page, std::vector{line}); }

void add_blank(std::vector<std::string>& page, int count) { page.insert(page.end(), count, std::string()); }

}  // namespace

// Each dot becomes cell_columns by cell_lines characters. "front" at 2 by 2 is 5 letters of 10
// columns and 4 gaps of 2, so 58 columns, and 7 rows of 2, so 14 lines.
std::vector<std::string> big_text(std::string_view text, int cell_columns, int cell_lines, char ink)
{
    std::vector<std::string> lines;
    for (int row = 0; row < glyph_height; ++row) {
        std::string line;
        for (std::size_t at = 0; at < text.size(); ++at) {
            if (at > 0)
                line.append(cell_columns, ' ');  // a dot between letters
            // A character without a glyph still takes its full width, in blanks.
            const Glyph* glyph = glyph_of(text[at]);
            for (int column = 0; column < glyph_width; ++column)
                line.append(cell_columns, glyph && glyph->rows[row][column] == 'x' ? ink : ' ');
        }
        lines.insert(lines.end(), cell_lines, line);
    }
    return lines;
}

std::vector<std::string> test_page(int sheet, TestSide side, int page_lines, char ink)
{
    const bool front = side == TestSide::front;
    const std::string number = std::to_string(sheet);
    std::vector<std::string> page;
    if (front) {
        add_centred(page, arrow(ink));
        add_centred(page, "ESTE BORDE ENTRO PRIMERO EN LA IMPRESORA");
    } else {
        // Stands in for the front's seven arrow lines and one caption, so the number and the side
        // name start on the same lines on both sides.
        add_blank(page, 8);
    }
    add_blank(page, 4);
    add_centred(page, big_text(number, 4, 3, ink));
    add_blank(page, 3);
    add_centred(page, big_text(front ? "front" : "back", 2, 2, ink));
    add_blank(page, 3);
    if (front) {
        add_centred(page, "Hoja " + number + " de " + std::to_string(test_sheets) + ", frente (front)");
        add_blank(page, 2);
        add_centred(page, "Cuando salgan las dos, vuelva a ponerlas en la bandeja del lado en blanco,");
        add_centred(page, "como lo hara siempre con BIFOLA, y siga en la pantalla.");
    } else {
        add_centred(page, "Hoja " + number + " de " + std::to_string(test_sheets) + ", dorso (back)");
        add_blank(page, 2);
        add_centred(page, "Si salio bien, esta detras del frente " + number + " y derecho como el.");
        add_blank(page, 1);
    }
    // Both sides come to 58 lines before this. A 72-line page gains 14 empty ones, and a shorter
    // page loses its last lines, the instructions first. page_lines must not be negative, since
    // the cast would turn it into a huge size.
    page.resize(static_cast<std::size_t>(page_lines));
    return page;
}
