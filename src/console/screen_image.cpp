/*
 * Turns two text layers, glyphs and colour letters, into the cells of a full screen. Both layers
 * are cut up by split_lines, then written cell by cell over an image already filled with spaces in
 * the legend's first colour, so short lines and missing rows need no padding step. The first bad
 * cell throws, so no partial image is returned.
 */
#include "console/screen_image.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "text/cp437.h"

namespace {

// The lines are views into the layer's text and must not outlive it. A final newline adds no empty
// line: "a\nb\n" gives two.
std::vector<std::string_view> split_lines(std::string_view layer)
{
    if (!layer.empty() && layer.front() == '\n')
        layer.remove_prefix(1);
    std::vector<std::string_view> lines;
    while (!layer.empty()) {
        auto end = layer.find('\n');
        lines.push_back(layer.substr(0, end));
        if (end == std::string_view::npos)
            break;
        layer.remove_prefix(end + 1);
    }
    if (lines.size() > static_cast<std::size_t>(screen_rows))
        throw std::invalid_argument("screen image: more than 25 lines");
    return lines;
}

// Takes row counted from 0 but column from 1; the message gives both from 1.
[[noreturn]] void bad_image(const std::string& what, std::size_t row, int column)
{
    throw std::invalid_argument("screen image: " + what + " at row " + std::to_string(row + 1) +
                                ", column " + std::to_string(column));
}

}  // namespace

ScreenImage make_screen_image(std::string_view characters, std::string_view colours,
                              std::initializer_list<ColourKey> legend)
{
    if (legend.size() == 0)
        throw std::invalid_argument("screen image: empty colour legend");
    ScreenImage image;
    image.fill(Cell{' ', legend.begin()->attribute});

    auto char_lines = split_lines(characters);
    for (std::size_t row = 0; row < char_lines.size(); ++row) {
        std::string_view line = char_lines[row];
        int column = 1;
        // column counts glyphs while at counts bytes: a three-byte glyph moves them by 1 and 3.
        for (std::size_t at = 0; at < line.size(); ++column) {
            if (column > screen_columns)
                bad_image("line longer than 80 cells", row, column);
            std::size_t length = 0;
            char32_t glyph = utf8_decode(line.substr(at), length);
            at += length;
            auto byte = cp437_from_unicode(glyph);
            if (!byte)
                bad_image("glyph outside code page 437", row, column);
            image_cell(image, column, static_cast<int>(row) + 1).character = *byte;
        }
    }

    auto colour_lines = split_lines(colours);
    for (std::size_t row = 0; row < colour_lines.size(); ++row) {
        std::string_view line = colour_lines[row];
        // Colour letters are single bytes, so here the byte count is the cell count.
        if (line.size() > static_cast<std::size_t>(screen_columns))
            bad_image("colour line longer than 80 cells", row, screen_columns + 1);
        for (std::size_t at = 0; at < line.size(); ++at) {
            const ColourKey* key = nullptr;
            // The search runs on after a match, so the last entry wins if a letter is repeated.
            for (const ColourKey& k : legend)
                if (k.letter == line[at])
                    key = &k;
            if (!key)
                bad_image(std::string("colour letter '") + line[at] + "' not in the legend", row,
                          static_cast<int>(at) + 1);
            image_cell(image, static_cast<int>(at) + 1, static_cast<int>(row) + 1).attribute =
                key->attribute;
        }
    }
    return image;
}
