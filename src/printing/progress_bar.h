// A bar of cells showing how much of a total is done.
#pragma once

#include <cstdint>

inline constexpr unsigned char bar_full_cell = 0xDB;    // full block
inline constexpr unsigned char bar_empty_cell = 0xB2;   // dark shade

// Writes width cells at (column, row) in the current colour: the first
// trunc(width * done / total) full, the rest shaded. Worked out in single
// precision.
void draw_progress_bar(std::int64_t total, std::int64_t done, int width, int column, int row);
