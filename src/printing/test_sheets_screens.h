// The test sheets' screens: the one before each printing of the test (the
// printer's wait writes under its box, at (29, 15)), the question of what
// came out, and the paper path saved. Fields are (column, row), written in
// light red.
#pragma once

#include "console/screen_image.h"

inline constexpr int test_field_colour = 12;

const ScreenImage& test_sheets_screen();

// The question: the destination and the paper path the test was printed
// with ("si" or "no"); the answers A to D. For a text job the rows of C and
// D become the note that only the order can be found.
const ScreenImage& test_answer_screen();
inline constexpr int answer_destination_column = 20, answer_destination_row = 5, answer_destination_width = 56;
inline constexpr int answer_reverse_column = 39, answer_reverse_row = 6;
inline constexpr int answer_rotate_column = 62, answer_rotate_row = 6;
inline constexpr int answer_c_row = 12, answer_d_row = 13;
inline constexpr int answer_note_column = 10, answer_note_width = 66;

// The paper path saved: a title row ("GUARDADO PARA oficina"), the values,
// and where it was saved or why it was not.
const ScreenImage& test_saved_screen();
inline constexpr int saved_title_column = 3, saved_title_row = 10;
inline constexpr int saved_reverse_column = 33, saved_reverse_row = 11;
inline constexpr int saved_rotate_column = 56, saved_rotate_row = 11;
inline constexpr int saved_where_column = 3, saved_where_row = 12;
inline constexpr int saved_text_width = 76;  // of the title and the place
