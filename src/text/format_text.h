// printf's formatting into a string: a translated text's values put in
// where its conversions say, whatever order the words take around them.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

template <typename... Values>
std::string format_text(const char* format, Values... values)
{
    const int length = std::snprintf(nullptr, 0, format, values...);
    if (length <= 0)
        return {};
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, values...);
    text.pop_back();
    return text;
}
