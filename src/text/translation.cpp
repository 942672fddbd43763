#include "text/translation.h"

#include <clocale>
#include <filesystem>
#include <system_error>

namespace {

constexpr const char* domain = "bifola";

// The build tree keeps the catalogues it made in locale/ beside the
// program. An installed program finds them where they were installed
// beside its own folder (share/locale of the prefix it was installed
// into, wherever that prefix was moved), else where the build put them.
std::filesystem::path catalogue_folder()
{
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        for (const char* folder : {"locale", BIFOLA_LOCALEDIR_FROM_BINDIR}) {
            const auto beside = program.parent_path() / folder;
            if (std::filesystem::is_directory(beside, error))
                return beside;
        }
    }
    return BIFOLA_LOCALEDIR;
}

}  // namespace

void translation_start()
{
    std::setlocale(LC_MESSAGES, "");
    bindtextdomain(domain, catalogue_folder().c_str());
    bind_textdomain_codeset(domain, "UTF-8");
    textdomain(domain);
}
