#include "program/terminal_messages.h"

#include "text/format_text.h"
#include "text/translation.h"

std::string terminal_error_text(const TerminalUnusable& error)
{
    switch (error.fault) {
    case TerminalFault::no_tty:
        // TRANSLATORS: %s is the system's reason.
        return format_text(_("no se puede abrir la terminal (/dev/tty: %s); ejecute bifola desde una terminal"),
                           error.detail.c_str());
    case TerminalFault::unusable_type:
        // TRANSLATORS: %s is the terminal's type, the value of TERM.
        return format_text(_("no se puede usar la terminal de tipo \"%s\" (revise TERM)"), error.detail.c_str());
    }
    return error.what();
}

std::string too_small_text(int columns, int rows)
{
    // TRANSLATORS: shown alone on a terminal too small for the program's
    // screens; %dx%d is its size now (columns x rows). Keep it short.
    return format_text(_("Agrande la terminal a 80x24 por favor (ahora %dx%d)"), columns, rows);
}
