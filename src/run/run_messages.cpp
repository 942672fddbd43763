#include "run/run_messages.h"

std::string repairs_text(const std::string& document_path, const std::vector<std::string>& repairs)
{
    constexpr std::size_t shown = 3;
    std::string text = "qpdf reparo el PDF " + document_path + " (";
    for (std::size_t i = 0; i < repairs.size() && i < shown; ++i)
        text += (i > 0 ? "; " : "") + repairs[i];
    if (repairs.size() > shown)
        text += "; y " + std::to_string(repairs.size() - shown) + " mas";
    return text + ")";
}
