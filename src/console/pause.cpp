#include "console/pause.h"

#include <time.h>

#include "console/console.h"
#include "console/signals.h"
#include "console/terminal.h"

void console_pause(int milliseconds)
{
    signals_check();
    if (console_has_terminal() && terminal_show_pending())
        terminal_show(console_screen(), console_cursor_shape(), true);
    if (milliseconds > 0) {
        timespec wait{milliseconds / 1000, (milliseconds % 1000) * 1'000'000L};
        // A signal cuts the sleep short; it is seen just below, and the
        // caller simply polls a little early.
        ::nanosleep(&wait, nullptr);
    }
    signals_check();
}
