#include "print_server/paper_lookup.h"

#include <cups/cups.h>
#include <paper.h>

#include <cctype>
#include <cstddef>
#include <cstdlib>
#include <memory>

namespace {

Paper paper_of(const pwg_media_t& media)
{
    Paper paper;
    paper.name = media.pwg;
    paper.width = points_from_hundredths_of_mm(media.width);
    paper.length = points_from_hundredths_of_mm(media.length);
    return paper;
}

// PPD names are capitalised ("A4", "Letter", "A4Small"); libpaper's and
// many a user's are not: the name as given, with its first letter capital,
// then with the rest in lower case too.
const pwg_media_t* ppd_media_named(std::string name)
{
    if (const pwg_media_t* media = pwgMediaForPPD(name.c_str()))
        return media;
    name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (const pwg_media_t* media = pwgMediaForPPD(name.c_str()))
        return media;
    for (std::size_t i = 1; i < name.size(); ++i)
        name[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
    return pwgMediaForPPD(name.c_str());
}

const pwg_media_t* media_named(const std::string& name)
{
    if (name.empty())
        return nullptr;
    if (const pwg_media_t* media = pwgMediaForPWG(name.c_str()))
        return media;
    if (const pwg_media_t* media = pwgMediaForLegacy(name.c_str()))
        return media;
    return ppd_media_named(name);
}

// A PDF page is at most 14400 points (200 inches) each way; a custom size
// the print server parses may be anything.
bool drawable(const Paper& paper)
{
    constexpr double largest = 14400;
    return paper.width > 0 && paper.length > 0 && paper.width <= largest && paper.length <= largest;
}

Paper a4() { return paper_of(*pwgMediaForPWG("iso_a4_210x297mm")); }

// libpaper's tables live from paperinit() to paperdone().
struct PaperLibrary {
    PaperLibrary() { paperinit(); }
    ~PaperLibrary() { paperdone(); }
    PaperLibrary(const PaperLibrary&) = delete;
    PaperLibrary& operator=(const PaperLibrary&) = delete;
};

}  // namespace

bool paper_for_media(const std::string& name, Paper& paper)
{
    const pwg_media_t* media = media_named(name);
    if (media == nullptr || !drawable(paper_of(*media)))
        return false;
    paper = paper_of(*media);
    return true;
}

Paper system_paper()
{
    PaperLibrary library;
    std::unique_ptr<char, decltype(&std::free)> name(systempapername(), &std::free);
    if (!name)
        return a4();
    const struct paper* info = paperinfo(name.get());
    if (info == nullptr)
        return a4();
    Paper paper;
    if (!paper_for_media(name.get(), paper)) {
        // A size libpaper knows and the print server has no name for.
        paper.name = name.get();
    }
    paper.width = paperpswidth(info);
    paper.length = paperpsheight(info);
    return paper;
}
