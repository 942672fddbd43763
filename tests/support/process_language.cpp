/*
 * Points gettext at the program's catalogues for the object's lifetime, then puts back the former
 * domain and locale.
 */
#include "support/process_language.h"

#include <libintl.h>

#include <clocale>

namespace {

constexpr const char* domain = "bifola";

}  // namespace

// The old locale and domain are copied into strings, since later calls may overwrite what libc's
// pointers show.
ProcessLanguage::ProcessLanguage(const std::string& languages)
    : language_("LANGUAGE", languages), messages_locale_(std::setlocale(LC_MESSAGES, nullptr)),
      domain_(textdomain(nullptr))
{
    // glibc reads LANGUAGE under any locale but C and POSIX.
    std::setlocale(LC_MESSAGES, "C.UTF-8");
    bindtextdomain(domain, BIFOLA_CATALOGUE_FOLDER);
    bind_textdomain_codeset(domain, "UTF-8");
    textdomain(domain);
}

ProcessLanguage::~ProcessLanguage()
{
    textdomain(domain_.c_str());
    std::setlocale(LC_MESSAGES, messages_locale_.c_str());
}
