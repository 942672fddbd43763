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

constexpr const char* not_used = "; por esta vez no se usa\n";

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
        write_message("AVISO: no puedo leer " + path + " (" + system_error_text(file.error) + ")" + not_used);
        return {};
    }
    PaperPathSettings settings = parse_paper_path_settings(file.text);
    if (settings.damage.line != 0) {
        write_message("AVISO: " + path + ", linea " + std::to_string(settings.damage.line) + ": " +
                      settings_damage_text(settings.damage) + not_used);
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
    if (path.rotate_backs && format == JobFormat::text) {
        const std::string asked = options.rotate_backs == PathChoice::yes
                                      ? std::string("--rotate-backs")
                                      : "rotate-backs = yes de [" + destination + "] en " + settings_file_path();
        fail_run(error_line(asked + " gira solo paginas PDF, y los dorsos van como texto" +
                            (options.rotate_backs == PathChoice::yes ? "" : " (--no-rotate-backs no los gira)")));
    }
    return path;
}

std::string remember_paper_path(const std::string& destination, const PaperPath& path)
{
    const std::string file_path = settings_file_path();
    if (file_path.empty())
        return "no hay carpeta donde guardarlo (ni XDG_CONFIG_HOME ni HOME)";
    SettingsText file = read_settings_file(file_path);
    if (file.error != 0)
        return "no puedo leer " + file_path + " (" + system_error_text(file.error) + ")";
    if (int error = write_settings_file(file_path, with_paper_path(file.text, destination, path, settings_file_words())); error != 0)
        return "no puedo escribir " + file_path + " (" + system_error_text(error) + ")";
    return {};
}
