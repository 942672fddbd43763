// A sentence of the program with its values put in: its printf format
// comes from the catalogue (a translation may move the words around the
// values, never change the conversions), so a sentence is never glued
// from pieces.
#pragma once

#include <cstdio>
#include <string>

template <typename... Values>
std::string text_format(const char* format, Values... values)
{
    const int length = std::snprintf(nullptr, 0, format, values...);
    if (length <= 0)
        return {};
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, values...);
    text.pop_back();
    return text;
}
