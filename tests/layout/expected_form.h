// The layout form as a person should see it: the picture of the form with
// the document name and the six values written into their places.
#pragma once

#include <cstdio>
#include <string>

#include "run/page_layout.h"
#include "support/screen_fixture.h"

inline std::string three_digits(int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%3d", value);
    return text;
}

// The form's picture in each language: its fields are at the same places.
inline constexpr const char* spanish_form = "layout/fixtures/layout.screen";
inline constexpr const char* english_form = "layout/fixtures/layout-en.screen";

// shown_name is in code page 437, as the form should show it.
inline ScreenFixture expected_form(const std::string& shown_name, const PageLayout& l,
                                   const char* picture = spanish_form)
{
    constexpr std::uint8_t name_colour = 0x0A;
    constexpr std::uint8_t value_colour = 0x0F;
    ScreenFixture form = load_screen_fixture(picture);
    std::string name = shown_name;
    name.resize(12, ' ');
    put_text(form, 12, 8, name, name_colour);
    put_text(form, 53, 4, three_digits(l.top_margin), value_colour);
    put_text(form, 53, 22, three_digits(l.text_end_line), value_colour);
    put_text(form, 41, 13, three_digits(l.left_margin), value_colour);
    put_text(form, 62, 13, three_digits(l.text_end_column), value_colour);
    put_text(form, 72, 15, three_digits(l.page_length), value_colour);
    put_text(form, 51, 2, three_digits(l.page_width), value_colour);
    return form;
}
