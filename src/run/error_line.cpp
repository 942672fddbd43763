#include "run/error_line.h"

namespace {

std::string prefixed_line(std::string_view prefix, std::string_view sentence)
{
    std::string line(prefix);
    line += sentence;
    line += '\n';
    return line;
}

}  // namespace

std::string error_line(std::string_view sentence)
{
    return prefixed_line("ERROR: ", sentence);
}

std::string warning_line(std::string_view sentence)
{
    return prefixed_line("AVISO: ", sentence);
}
