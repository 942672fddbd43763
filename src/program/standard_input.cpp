#include "program/standard_input.h"

#include <unistd.h>

#include "console/console.h"
#include "files/dos_file.h"
#include "files/folder_of.h"
#include "run/error_line.h"
#include "run/run_state.h"
#include "run/signals.h"
#include "text/format_text.h"
#include "text/translation.h"

std::string copy_standard_input(PrivateCopy& copy)
{
    if (::isatty(STDIN_FILENO))
        return error_line(_("bifola - lee el documento de la entrada, que es la terminal: "
                            "envielo por una tuberia (ls -l | bifola -)"));
    // Nothing is read for a run that could not show its screen.
    console_check_terminal();
    const std::string& prefix = run_options().aux_dir;
    CopyResult result = copy.copy(STDIN_FILENO, prefix, input_copy_name, signals_check);
    const std::string reason = system_error_text(result.error);
    switch (result.fault) {
    case CopyFault::none:
        return {};
    case CopyFault::read:
        // TRANSLATORS: %s is the system's reason.
        return error_line(format_text(_("no puedo leer la entrada (%s)"), reason.c_str()));
    case CopyFault::create:
    case CopyFault::write:
        break;
    }
    // TRANSLATORS: %1$s the folder, %2$s the system's reason.
    return error_line(format_text(_("no puedo copiar la entrada en %s (%s)"),
                                  folder_of(prefix + input_copy_name).c_str(), reason.c_str()));
}
