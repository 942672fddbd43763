// The program's words for the terminal: why it cannot be used, and what is
// asked of one too small for the screen.
#pragma once

#include <string>

#include "console/terminal.h"

// "no se puede abrir la terminal (/dev/tty: <reason>); ejecute bifola
// desde una terminal", or the type that cannot be used.
std::string terminal_error_text(const TerminalUnusable& error);
// "Agrande la terminal a 80x24 por favor (ahora 60x20)".
std::string too_small_text(int columns, int rows);
