// The one way an error is said on standard output: "ERROR: ", the
// sentence, the line's end.
#pragma once

#include <string>
#include <string_view>

std::string error_line(std::string_view sentence);
