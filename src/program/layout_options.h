// The page layout from the command line: --page-length and the five other
// values, set before the form opens, and --no-form.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "run/page_layout.h"
#include "run/run_state.h"

// One layout value's option: its long name, where the command line's value
// is kept, and the value of the layout it sets.
struct LayoutOption {
    const char* name;
    std::optional<std::int64_t> LayoutAsked::*asked;
    std::int16_t PageLayout::*value;
};

inline constexpr LayoutOption layout_options[] = {
    {"page-length", &LayoutAsked::page_length, &PageLayout::page_length},
    {"page-width", &LayoutAsked::page_width, &PageLayout::page_width},
    {"top-margin", &LayoutAsked::top_margin, &PageLayout::top_margin},
    {"last-line", &LayoutAsked::text_end_line, &PageLayout::text_end_line},
    {"left-margin", &LayoutAsked::left_margin, &PageLayout::left_margin},
    {"last-column", &LayoutAsked::text_end_column, &PageLayout::text_end_column},
};

// Sets the page layout to the values asked for, each checked against what
// the form's keys can reach given the others (a page of 1 to the longest,
// a text block that ends on the page, a margin before its end); a value not
// given is corrected as the keys correct it after a change of the page.
// Empty when all are taken, else the fault's text, naming the option and
// its bounds.
std::string set_layout_from_options(const LayoutAsked& asked);

// With --no-form: the check the form's keys make against the document's
// longest line, made once. Empty when the text block holds it, else the
// fault's text.
std::string check_layout_for_document();
