/*
 * Finds, reads and replaces one text file under the user's configuration folder. The path comes
 * from the environment through one function; the read and the write take it as an argument and
 * share no state. Their failures come back as errno values.
 */
#include "files/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "files/replace_file.h"
#include "files/unique_fd.h"

namespace {

constexpr const char* settings_name = "bifola/settings";

// The folder named by the variable, when it is set to an absolute path.
std::string absolute_folder(const char* variable)
{
    const char* value = std::getenv(variable);
    if (value == nullptr || value[0] != '/')
        return {};
    return value;
}

// Every folder of the path that is not there yet, from the top.
int make_folders(const std::filesystem::path& folder)
{
    std::filesystem::path made;
    for (const std::filesystem::path& part : folder) {
        made /= part;
        // The path /home/u/.config is tried as /, /home, /home/u and then whole; EEXIST passes the
        // folders already there.
        if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST)
            return errno;
    }
    return 0;
}

}  // namespace

std::string settings_file_path()
{
    if (std::string config = absolute_folder("XDG_CONFIG_HOME"); !config.empty())
        return (std::filesystem::path(config) / settings_name).string();
    if (std::string home = absolute_folder("HOME"); !home.empty())
        return (std::filesystem::path(home) / ".config" / settings_name).string();
    return {};
}

SettingsText read_settings_file(const std::string& path)
{
    SettingsText read;
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.valid()) {
        if (errno != ENOENT)
            read.error = errno;
        return read;
    }
    read.found = true;
    char block[4096];
    for (;;) {
        ssize_t got = ::read(fd.get(), block, sizeof block);
        if (got == 0)
            return read;
        if (got < 0) {
            // A signal that came before any byte was read is no failure, so the read is tried
            // again.
            if (errno == EINTR)
                continue;
            read.error = errno;
            // A partly read text is not handed back: found stays true, error is set and text is
            // empty.
            read.text.clear();
            return read;
        }
        read.text.append(block, static_cast<std::size_t>(got));
    }
}

int write_settings_file(const std::string& path, std::string_view text)
{
    if (int error = make_folders(std::filesystem::path(path).parent_path()); error != 0)
        return error;
    ReplaceFile file;
    // The first step that fails ends the chain, so commit is reached only after a complete write.
    if (!file.open(path) || !file.write(text) || !file.commit())
        return file.error();
    return 0;
}
