// A full-screen image: 80x25 cells of (code page 437 character, PC attribute).
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>

inline constexpr int screen_columns = 80;
inline constexpr int screen_rows = 25;

struct Cell {
    std::uint8_t character = ' ';
    std::uint8_t attribute = 0x07;
    friend bool operator==(const Cell&, const Cell&) = default;
};

using ScreenImage = std::array<Cell, screen_columns * screen_rows>;

// One entry of a colour legend: the letter used in a colour layer and the
// attribute it stands for.
struct ColourKey {
    char letter;
    std::uint8_t attribute;
};

// Builds an image from two layers of 25 lines each, written so a person can
// review them side by side with the picture they come from:
//  - characters: UTF-8 text, one glyph per cell (code page 437 glyphs);
//    a short line is padded with spaces;
//  - colours: one legend letter per cell; a short line is padded with the
//    legend's first entry.
// Lines are separated by '\n'; one leading newline is ignored, so raw string
// literals can start on their own line. Throws std::invalid_argument on a
// glyph outside code page 437, a letter outside the legend, or a layer with
// more than 25 lines or a line longer than 80 cells.
ScreenImage make_screen_image(std::string_view characters, std::string_view colours,
                              std::initializer_list<ColourKey> legend);

inline Cell& image_cell(ScreenImage& image, int column, int row)
{
    return image[(row - 1) * screen_columns + (column - 1)];
}
inline const Cell& image_cell(const ScreenImage& image, int column, int row)
{
    return image[(row - 1) * screen_columns + (column - 1)];
}
