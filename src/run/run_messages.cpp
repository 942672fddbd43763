#include "run/run_messages.h"

#include "text/format_text.h"
#include "text/translation.h"

std::string repairs_text(const std::string& document_path, const std::vector<std::string>& repairs)
{
    constexpr std::size_t shown = 3;
    // qpdf's own words for each repair, as it gave them.
    std::string list;
    for (std::size_t i = 0; i < repairs.size() && i < shown; ++i)
        list += (i > 0 ? "; " : "") + repairs[i];
    if (repairs.size() <= shown)
        // TRANSLATORS: %1$s the document, %2$s qpdf's repairs (in English).
        return format_text(_("qpdf reparo el PDF %s (%s)"), document_path.c_str(), list.c_str());
    const int more = static_cast<int>(repairs.size() - shown);
    // TRANSLATORS: %1$s the document, %2$s qpdf's first three repairs (in
    // English), %3$d how many more there were.
    return format_text(ngettext("qpdf reparo el PDF %s (%s; y %d mas)", "qpdf reparo el PDF %s (%s; y %d mas)", more),
                       document_path.c_str(), list.c_str(), more);
}
