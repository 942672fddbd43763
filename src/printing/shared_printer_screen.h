// The image shown before the other side when another user's job printed
// while the paper was being turned.
#pragma once

#include "console/screen_image.h"

// Where the count of the other users' jobs goes, and its colour.
inline constexpr int shared_count_column = 53;
inline constexpr int shared_count_row = 13;
inline constexpr int shared_count_colour = 0x0C;  // light red

const ScreenImage& shared_printer_screen();
