#include "run/error_line.h"

#include "text/translation.h"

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
    // TRANSLATORS: the label before the sentence of an error, as a line
    // starts with it on standard output.
    return prefixed_line(_("ERROR: "), sentence);
}

std::string warning_line(std::string_view sentence)
{
    // TRANSLATORS: the label before the sentence of a warning.
    return prefixed_line(_("AVISO: "), sentence);
}
