// The key rules of the layout form, and the bounds they keep.
#pragma once

#include <cstdint>

// The longest page the keys reach: "P" past it starts again at
// page_length_restart, "p" below 1 comes back to it.
inline constexpr std::int16_t longest_page_length = 150;
inline constexpr std::int16_t page_length_restart = 10;
// The widest page the keys reach: "A" past it starts again at 1, "a"
// below 1 comes back to it.
inline constexpr std::int16_t widest_page_width = 200;

// Applies one key's rule to the page layout; "Q" and "q" change nothing
// (the form leaves on them).
void apply_layout_key(int key);

// What "P" and "p" do after changing the page length: the text block
// ends on the page, below the top margin.
void fit_text_to_page_length();
// What "A" and "a" do after changing the page width: the text block ends
// within the page, right of the left margin.
void fit_text_to_page_width();

// The check "I" and "d" make against longest_line: the text block (from
// the left margin to the last column) is at least as wide as it.
bool text_block_holds_longest_line();
