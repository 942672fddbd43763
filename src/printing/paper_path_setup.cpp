#include "printing/paper_path_setup.h"

#include "console/messages.h"
#include "files/dos_file.h"
#include "files/paper_path_settings.h"
#include "files/settings_file.h"
#include "printing/print_messages.h"
#include "run/error_line.h"
#include "run/finish_run.h"
#include "run/run_state.h"

namespace {

// Any choice but remembered overrides the file: an explicit no over a remembered yes gives false.
bool chosen(PathChoice choice, bool remembered)
{
    return choice == PathChoice::remembered ? remembered : choice == PathChoice::yes;
}

// What the file remembers for the destination; nothing, with a warning,
// when it cannot be read or is damaged.
PaperPath remembered_path(const std::string& destination)
{
    const std::string path = settings_file_path();
    if (path.empty())
        return {};
    SettingsText file = read_settings_file(path);
    if (file.error != 0) {
        write_message(warning_line(settings_unreadable_text(path, file.error)));
        return {};
    }
    PaperPathSettings settings = parse_paper_path_settings(file.text);
    if (settings.damage.line != 0) {
        write_message(warning_line(settings_damaged_text(path, settings.damage)));
        return {};
    }
    auto entry = settings.destinations.find(destination);
    return entry == settings.destinations.end() ? PaperPath{} : entry->second;
}

}  // namespace

PaperPath resolve_paper_path(const std::string& destination, JobFormat format)
{
    const RunOptions& options = run_options();
    const PaperPath remembered = remembered_path(destination);
    const PaperPath path{chosen(options.reverse_backs, remembered.reverse_backs),
                         chosen(options.rotate_backs, remembered.rotate_backs)};
    if (path.rotate_backs && format == JobFormat::text)
        fail_run(error_line(
            rotate_backs_text(options.rotate_backs == PathChoice::yes, destination, settings_file_path())));
    return path;
}

std::string remember_paper_path(const std::string& destination, const PaperPath& path)
{
    const std::string file_path = settings_file_path();
    if (file_path.empty())
        return no_settings_folder_text();
    SettingsText file = read_settings_file(file_path);
    if (file.error != 0)
        return cannot_read_text(file_path, system_error_text(file.error));
    if (int error = write_settings_file(file_path, with_paper_path(file.text, destination, path, settings_file_words())); error != 0)
        return cannot_write_text(file_path, system_error_text(error));
    return {};
}
