// A sentence made from a printf format and its values, for the program's
// words: the format is a whole sentence of the catalogue (msgfmt checks
// that a translation takes the same values), the numbers in the C form.
#pragma once

#include <string>

std::string format_text(const char* format, ...) __attribute__((format(printf, 1, 2)));
