#include "program/layout_options.h"

#include "layout/layout_keys.h"

namespace {

const LayoutOption& option_for(std::int16_t PageLayout::*value)
{
    for (const LayoutOption& option : layout_options)
        if (option.value == value)
            return option;
    return layout_options[0];
}

// Sets one value when asked for, if it lies from lowest to highest; the
// fault's text when it does not, with why the bounds are what they are.
std::string set_value(const LayoutAsked& asked, std::int16_t PageLayout::*value, int lowest, int highest,
                      const std::string& reason = {})
{
    const LayoutOption& option = option_for(value);
    const std::optional<std::int64_t>& given = asked.*option.asked;
    if (!given)
        return {};
    if (*given < lowest || *given > highest)
        return "--" + std::string(option.name) + "=" + std::to_string(*given) +
               " fuera de limites: de " + std::to_string(lowest) + " a " + std::to_string(highest) +
               reason;
    page_layout.*value = static_cast<std::int16_t>(*given);
    return {};
}

// Why the bounds of a value are what they are: "(" before, the value, after ")".
std::string because(const char* before, int value, const char* after)
{
    return std::string(" (") + before + std::to_string(value) + after + ")";
}

}  // namespace

std::string set_layout_from_options(const LayoutAsked& asked)
{
    PageLayout& l = page_layout;
    std::string fault;
    // Down the page: its length, where the text ends, the margin above it.
    if (!(fault = set_value(asked, &PageLayout::page_length, 1, longest_page_length)).empty())
        return fault;
    if (!(fault = set_value(asked, &PageLayout::text_end_line, 1, l.page_length,
                            because("la pagina tiene ", l.page_length, " lineas"))).empty())
        return fault;
    fit_text_to_page_length();
    if (!(fault = set_value(asked, &PageLayout::top_margin, 0, l.text_end_line - 1,
                            because("el texto acaba en la linea ", l.text_end_line, ""))).empty())
        return fault;
    // Across it: its width, where the text ends, the margin before it.
    if (!(fault = set_value(asked, &PageLayout::page_width, 1, widest_page_width)).empty())
        return fault;
    if (!(fault = set_value(asked, &PageLayout::text_end_column, 1, l.page_width,
                            because("la pagina tiene ", l.page_width, " columnas"))).empty())
        return fault;
    fit_text_to_page_width();
    return set_value(asked, &PageLayout::left_margin, 0, l.text_end_column - 1,
                     because("el texto acaba en la columna ", l.text_end_column, ""));
}

std::string check_layout_for_document()
{
    if (text_block_holds_longest_line())
        return {};
    const PageLayout& l = page_layout;
    return "la linea mas larga del documento necesita " + std::to_string(longest_line) +
           " columnas y el texto tiene " + std::to_string(l.text_end_column - l.left_margin) +
           " (de la " + std::to_string(l.left_margin + 1) + " a la " + std::to_string(l.text_end_column) +
           "): cambie --left-margin o --last-column";
}
