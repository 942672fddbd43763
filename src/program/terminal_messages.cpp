#include "program/terminal_messages.h"

std::string terminal_error_text(const TerminalUnusable& error)
{
    switch (error.fault) {
    case TerminalFault::no_tty:
        return "no se puede abrir la terminal (/dev/tty: " + error.detail + "); ejecute bifola desde una terminal";
    case TerminalFault::unusable_type:
        return "no se puede usar la terminal de tipo \"" + error.detail + "\" (revise TERM)";
    }
    return error.what();
}

std::string too_small_text(int columns, int rows)
{
    return "Agrande la terminal a 80x24 por favor (ahora " + std::to_string(columns) + "x" + std::to_string(rows) +
           ")";
}
