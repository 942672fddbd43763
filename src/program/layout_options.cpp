#include "program/layout_options.h"

#include "layout/layout_keys.h"
#include "text/format_text.h"
#include "text/translation.h"

namespace {

const LayoutOption& option_for(std::int16_t PageLayout::*value)
{
    for (const LayoutOption& option : layout_options)
        if (option.value == value)
            return option;
    return layout_options[0];
}

// Why the highest a value can take is what it is: the page's lines or
// columns, or the line or column the text ends on.
enum class Bound { own, page_lines, text_end_line, page_columns, text_end_column };

// A value given beyond its bounds, with why they are what they are: one
// sentence for each reason.
std::string out_of_bounds_text(const char* option, long long given, int lowest, int highest, Bound bound,
                               int because)
{
    switch (bound) {
    case Bound::own:
        break;
    case Bound::page_lines:
        return format_text(ngettext("--%s=%lld fuera de limites: de %d a %d (la pagina tiene %d linea)",
                                    "--%s=%lld fuera de limites: de %d a %d (la pagina tiene %d lineas)", because),
                           option, given, lowest, highest, because);
    case Bound::text_end_line:
        return format_text(_("--%s=%lld fuera de limites: de %d a %d (el texto acaba en la linea %d)"), option, given,
                           lowest, highest, because);
    case Bound::page_columns:
        return format_text(ngettext("--%s=%lld fuera de limites: de %d a %d (la pagina tiene %d columna)",
                                    "--%s=%lld fuera de limites: de %d a %d (la pagina tiene %d columnas)", because),
                           option, given, lowest, highest, because);
    case Bound::text_end_column:
        return format_text(_("--%s=%lld fuera de limites: de %d a %d (el texto acaba en la columna %d)"), option,
                           given, lowest, highest, because);
    }
    // TRANSLATORS: --%s=%lld is the option as it was given, then its
    // lowest and highest values.
    return format_text(_("--%s=%lld fuera de limites: de %d a %d"), option, given, lowest, highest);
}

// Sets one value when asked for, if it lies from lowest to highest; the
// fault's text when it does not, with why the bounds are what they are.
std::string set_value(const LayoutAsked& asked, std::int16_t PageLayout::*value, int lowest, int highest,
                      Bound bound = Bound::own, int because = 0)
{
    const LayoutOption& option = option_for(value);
    const std::optional<std::int64_t>& given = asked.*option.asked;
    if (!given)
        return {};
    if (*given < lowest || *given > highest)
        return out_of_bounds_text(option.name, static_cast<long long>(*given), lowest, highest, bound, because);
    page_layout.*value = static_cast<std::int16_t>(*given);
    return {};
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
                            Bound::page_lines, l.page_length)).empty())
        return fault;
    fit_text_to_page_length();
    if (!(fault = set_value(asked, &PageLayout::top_margin, 0, l.text_end_line - 1,
                            Bound::text_end_line, l.text_end_line)).empty())
        return fault;
    // Across it: its width, where the text ends, the margin before it.
    if (!(fault = set_value(asked, &PageLayout::page_width, 1, widest_page_width)).empty())
        return fault;
    if (!(fault = set_value(asked, &PageLayout::text_end_column, 1, l.page_width,
                            Bound::page_columns, l.page_width)).empty())
        return fault;
    fit_text_to_page_width();
    return set_value(asked, &PageLayout::left_margin, 0, l.text_end_column - 1,
                     Bound::text_end_column, l.text_end_column);
}

std::string check_layout_for_document()
{
    if (text_block_holds_longest_line())
        return {};
    const PageLayout& l = page_layout;
    const int longest = longest_line;
    // TRANSLATORS: the line's columns, then the text's columns and the
    // first and last of them.
    return format_text(ngettext("la linea mas larga del documento necesita %d columna y el texto tiene %d "
                                "(de la %d a la %d): cambie --left-margin o --last-column",
                                "la linea mas larga del documento necesita %d columnas y el texto tiene %d "
                                "(de la %d a la %d): cambie --left-margin o --last-column",
                                longest),
                       longest, l.text_end_column - l.left_margin, l.left_margin + 1, l.text_end_column);
}
