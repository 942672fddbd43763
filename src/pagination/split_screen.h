#pragma once

#include "console/screen_image.h"

const ScreenImage& split_screen();

// Where its two counts go, (column, row): the lines written (a PDF
// document's pages) and the back pages written (a PDF document's sheets).
inline constexpr int split_lines_column = 42, split_lines_row = 7;
inline constexpr int split_sheets_column = 42, split_sheets_row = 8;
