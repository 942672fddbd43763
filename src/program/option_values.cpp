#include "program/option_values.h"

#include <charconv>

namespace {

// A whole number of at least 1, digits only.
bool parse_count(std::string_view text, int& number)
{
    if (text.empty() || text.front() < '0' || text.front() > '9')
        return false;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size() && number >= 1;
}

}  // namespace

bool parse_copies(std::string_view text, int& copies)
{
    int number = 0;
    if (!parse_count(text, number) || number > max_copies)
        return false;
    copies = number;
    return true;
}

bool parse_sheet_range(std::string_view text, SheetRange& range)
{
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
