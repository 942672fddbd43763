// The screen of bifola --jobs: the user's documents held on BIFOLA's
// queues, one row each, and where its fields go. Fields are (column, row).
#pragma once

#include "console/screen_image.h"

const ScreenImage& held_jobs_screen();

// The queues listed and the destination the chosen document prints on,
// written in light red.
inline constexpr int held_field_colour = 0x0C;
inline constexpr int held_queue_column = 15, held_queue_row = 5;
inline constexpr int held_printer_column = 15, held_printer_row = 6;
inline constexpr int held_field_width = 63;

// The list: one document a row, from the first row down; the chosen row
// in black on cyan across the box, the others in light cyan.
inline constexpr int held_rows_top = 10;
inline constexpr int held_rows_shown = 12;
inline constexpr int held_row_column = 2, held_row_width = 77;  // inside the frame
inline constexpr int held_row_colour = 0x0B;
inline constexpr int held_chosen_colour = 0x00;
inline constexpr int held_chosen_background = 0x03;
// Each row's fields: the title from its column, the date from its own,
// the size and the pages each ending at its column.
inline constexpr int held_title_column = 3, held_title_width = 36;
inline constexpr int held_when_column = 40;
inline constexpr int held_size_end = 65;
inline constexpr int held_pages_end = 74;
// A mark on the list's first or last row when rows above or below it are
// out of sight.
inline constexpr int held_more_column = 77;
