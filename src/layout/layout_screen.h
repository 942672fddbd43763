// The layout form: its screen image and where its fields are written.
#pragma once

#include <string>
#include <string_view>

#include "console/screen_image.h"

// The form with its placeholders: "xxxxxxxx.xxx" for the document name and
// "(000)" for each value, whose zeros the value covers.
const ScreenImage& layout_screen();

struct FieldPosition {
    int column;
    int row;
};

inline constexpr FieldPosition document_name_field{12, 8};
inline constexpr FieldPosition top_margin_field{53, 4};
inline constexpr FieldPosition text_end_line_field{53, 22};
inline constexpr FieldPosition left_margin_field{41, 13};
inline constexpr FieldPosition text_end_column_field{62, 13};
inline constexpr FieldPosition page_length_field{72, 15};
inline constexpr FieldPosition page_width_field{51, 2};

inline constexpr int document_name_width = 12;
inline constexpr char document_name_cut_mark = '~';

// The document name as the form shows it: code page 437, at most 12
// columns. A longer name keeps its first 11 characters and ends in '~', so
// the frame of the form stays whole and the cut can be seen.
std::string layout_document_name(std::string_view utf8_name);
