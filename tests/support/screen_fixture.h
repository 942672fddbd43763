// Screen fixtures: files holding an expected screen as 25 rows of
// characters and 25 rows of colour letters, with a legend, so a person can
// review them against the pictures they were written from.
//
// Format (UTF-8):
//   # comment lines anywhere before "characters:"
//   legend: a=0x03 b=0x0B F=0x0F ...      (first entry pads short colour rows)
//   characters:
//   <25 lines, one glyph per cell; short lines padded with blanks>
//   colours:
//   <25 lines, one legend letter per cell>
// A '?' in the colour layer (not in the legend) means "any attribute"; a
// cell may also be excluded from comparison with '?' in a third optional
// layer "ignore:" (25 lines, '?' = ignore the character too).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "console/screen_image.h"

struct ScreenFixture {
    ScreenImage image;
    std::array<bool, screen_columns * screen_rows> any_colour{};
    std::array<bool, screen_columns * screen_rows> ignore{};
};

// Loads tests/<relative_path> (relative to BIFOLA_TEST_DATA).
ScreenFixture load_screen_fixture(const std::string& relative_path);

// Empty when the screen matches; otherwise a readable report of the
// differing cells (column, row, expected and actual glyph and attribute),
// with the actual screen drawn as the two layers.
std::string compare_screen(const ScreenFixture& expected, const ScreenImage& actual);

// Writes a screen in the fixture format (for writing or reviewing fixtures).
std::string describe_screen(const ScreenImage& screen);

// Writes a value into a fixture copy as the program would with its console
// (code page 437 text at a column and row in an attribute), so a test can
// take a fixed screen and add the fields it expects.
void put_text(ScreenFixture& fixture, int column, int row, const std::string& cp437_text,
              std::uint8_t attribute);
