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
//   ignore:                                (optional)
//   <25 lines; '?' = the character of that cell is not compared>
// A '?' in the colour layer (never a legend letter) means "any attribute".
// Every layer must have exactly 25 lines, so rows cannot shift unnoticed.
//
// Comparing: a blank (0x20, 0x00 and 0xFF all look alike) matches any
// blank, and on a blank only the background (bits 4-6) is compared, since
// neither the foreground nor the blink of a blank can be seen.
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

// Loads tests/<relative_path> (relative to BIFOLA_TEST_DATA). Throws
// std::runtime_error naming the file and line on a malformed fixture.
ScreenFixture load_screen_fixture(const std::string& relative_path);
// The same from the text of a fixture (name is used in error messages).
ScreenFixture parse_screen_fixture(const std::string& text, const std::string& name = "fixture");

// Empty when the screen matches; otherwise a readable report of the
// differing cells (column, row, expected and actual glyph and attribute),
// with the actual screen drawn as the two layers.
std::string compare_screen(const ScreenFixture& expected, const ScreenImage& actual);

// Writes a screen in the fixture format (for writing or reviewing fixtures).
std::string describe_screen(const ScreenImage& screen);

// Writes a value into a fixture copy as the program would with its console
// (code page 437 text at a column and row in an attribute, wrapping after
// column 80), so a test can take a fixed screen and add the fields it
// expects. The cells written are compared in full again.
void put_text(ScreenFixture& fixture, int column, int row, const std::string& cp437_text,
              std::uint8_t attribute);
