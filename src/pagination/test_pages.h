// The pages of the test sheets, which find out how the printer takes the
// paper back: two fronts, each marked large with its number and "front",
// an arrow at the edge that went into the printer first and a line telling
// how to put the sheets back; two backs marked large with their number and
// "back". Text of at most test_page_columns columns, drawn in ink (a full
// block for PDF pages, '#' for a printer that takes the text itself).
#pragma once

#include <string>
#include <string_view>
#include <vector>

inline constexpr int test_sheets = 2;
inline constexpr int test_page_columns = 80;

enum class TestSide { front, back };

// The page's lines without their line ends, padded with empty lines to
// page_lines (cut to it, should it be shorter than the marks). ink must be
// one byte, of code page 437.
std::vector<std::string> test_page(int sheet, TestSide side, int page_lines, char ink);

// text in letters seven lines high and five dots wide, a dot apart, each
// dot cell_columns by cell_lines characters of ink (every line as wide as
// the letters, blanks included); only the digits 1 and 2 and the small
// letters of "front" and "back" are known, anything else is a blank.
std::vector<std::string> big_text(std::string_view text, int cell_columns, int cell_lines, char ink);
