/*
 * Goes through the possible sources of a default destination and returns at the first that
 * decides, so the order of the tests in destination_choice is the precedence itself. LPDEST
 * decides by being set, even to an empty string, while an options file decides only when
 * default_in finds a name in it.
 */
#include "print_server/destination_choice.h"

#include <pwd.h>
#include <strings.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

namespace {

// The destination of the file's first Default line ("Default name[/instance]
// options..."); empty when it has none, or cannot be read.
std::string default_in(const std::string& path)
{
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) {
        std::istringstream words(line);
        std::string keyword, name;
        words >> keyword >> name;
        // The keyword matches in upper or lower case. The first Default line ends the search even
        // when no name follows it: the result is then empty, and the caller goes on to the next
        // source.
        if (::strcasecmp(keyword.c_str(), "default") == 0)
            return name;
    }
    return {};
}

std::string home_folder()
{
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    const passwd* user = ::getpwuid(::getuid());
    return user && user->pw_dir ? user->pw_dir : "";
}

std::string server_root()
{
    const char* root = std::getenv("CUPS_SERVERROOT");
    return root && *root ? root : "/etc/cups";
}

}  // namespace

DestinationAnswer destination_choice()
{
    DestinationAnswer answer;
    if (const char* lpdest = std::getenv("LPDEST")) {
        answer.chooser = DestinationChooser::lpdest;
        answer.name = lpdest;
        return answer;
    }
    if (const char* printer = std::getenv("PRINTER"); printer && std::string_view(printer) != "lp") {
        answer.chooser = DestinationChooser::printer;
        answer.name = printer;
        return answer;
    }
    if (std::string home = home_folder(); !home.empty()) {
        answer.file = home + "/.cups/lpoptions";
        answer.name = default_in(answer.file);
        if (!answer.name.empty()) {
            answer.chooser = DestinationChooser::user_options;
            return answer;
        }
    }
    answer.file = server_root() + "/lpoptions";
    answer.name = default_in(answer.file);
    if (!answer.name.empty()) {
        answer.chooser = DestinationChooser::system_options;
        return answer;
    }
    // The system path was filled in before the read that found nothing; cleared, so that the
    // answer does not point at a file that chose nothing.
    answer.file.clear();
    answer.chooser = DestinationChooser::server;
    return answer;
}
