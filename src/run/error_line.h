// The one way an error, or a warning, is said on standard output:
// "ERROR: " (or "AVISO: "), the sentence, the line's end.
#pragma once

#include <string>
#include <string_view>

std::string error_line(std::string_view sentence);
std::string warning_line(std::string_view sentence);
