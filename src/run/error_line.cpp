#include "run/error_line.h"

std::string error_line(std::string_view sentence)
{
    std::string line = "ERROR: ";
    line += sentence;
    line += '\n';
    return line;
}
