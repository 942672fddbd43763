/*
 * Parses the numbers typed as option values with std::from_chars, and takes one only when the
 * conversion uses up the whole text. Counts, copies, sheets and ranges are read into locals first,
 * so a refused text leaves the caller's variable alone.
 */
#include "program/option_values.h"

#include <charconv>

namespace {

// A whole number of at least 1, digits only.
bool parse_count(std::string_view text, int& number)
{
    if (text.empty() || text.front() < '0' || text.front() > '9')
        return false;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // "12x" converts to 12 but stops at the x, so it is refused; a number too large for int comes
    // back as an error.
    return error == std::errc() && end == text.data() + text.size() && number >= 1;
}

// A whole number from 1 to most, into value; value stays as it was when
// the text is not one.
bool parse_up_to(std::string_view text, int most, int& value)
{
    int number = 0;
    if (!parse_count(text, number) || number > most)
        return false;
    value = number;
    return true;
}

}  // namespace

bool parse_copies(std::string_view text, int& copies) { return parse_up_to(text, max_copies, copies); }

bool parse_signature_sheets(std::string_view text, int& sheets)
{
    return parse_up_to(text, max_signature_sheets, sheets);
}

bool parse_sheet_range(std::string_view text, SheetRange& range)
{
    // "3-7" gives 3 to 7 and "5" gives 5 to 5; "-3", "3-" and "7-3" are refused.
    std::size_t dash = text.find('-');
    SheetRange read;
    if (!parse_count(text.substr(0, dash), read.first))
        return false;
    read.last = read.first;
    if (dash != std::string_view::npos && (!parse_count(text.substr(dash + 1), read.last) || read.last < read.first))
        return false;
    range = read;
    return true;
}

bool parse_layout_value(std::string_view text, std::int64_t& value)
{
    std::string_view digits = text.starts_with('-') ? text.substr(1) : text;
    if (digits.empty() || digits.front() < '0' || digits.front() > '9')
        return false;
    // This writes straight into value: "12x" returns false yet leaves 12 there, so value counts
    // only on true.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}
