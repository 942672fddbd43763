/*
 * Measures the formatted text first, then writes it into a string of that size.
 */
#include "text/format_text.h"

#include <cstdarg>
#include <cstdio>

std::string format_text(const char* format, ...)
{
    std::va_list values;
    va_start(values, format);
    // The measuring pass uses up values; the writing pass needs this copy.
    std::va_list again;
    va_copy(again, values);
    const int length = std::vsnprintf(nullptr, 0, format, values);
    va_end(values);
    std::string text;
    if (length > 0) {
        text.resize(static_cast<std::size_t>(length));
        std::vsnprintf(text.data(), text.size() + 1, format, again);
    }
    va_end(again);
    return text;
}
