// A sentence of the program with its values in place: a printf format,
// usually the catalogue's (_("...%s...")), and its values. The compiler
// checks the values against the format written in the source, and msgfmt
// checks each translation against it.
#pragma once

#include <string>

// The format with the values put in as printf puts them: %s takes a C
// string (a std::string's c_str()), %d an int. Numbers are written as the
// C locale writes them, in every language.
[[gnu::format(printf, 1, 2)]] std::string format_text(const char* format, ...);
