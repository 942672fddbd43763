// The print progress image.
#pragma once

#include "console/screen_image.h"

// Field places, (column, row); every field is written in light red.
inline constexpr int print_field_colour = 12;
inline constexpr int lines_to_print_column = 42, lines_to_print_row = 7;
inline constexpr int sheets_to_print_column = 42, sheets_to_print_row = 8;
inline constexpr int side_column = 43, side_row = 17;
inline constexpr int bar_column = 26, bar_row = 12, bar_width = 30;
inline constexpr int sheets_remaining_column = 47, sheets_remaining_row = 18;
inline constexpr int percent_done_column = 49, percent_done_row = 19;

const ScreenImage& print_screen();
// Shows the image with what is to be printed: the lines of a text's
// pages, or the pages of a PDF document (lines_to_print,
// document_pages_to_print), and the sheets (sheets_to_print); without
// --sheets, what the split screen showed.
void show_print_screen();
