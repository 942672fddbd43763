#include "console/pause.h"

#include <time.h>

#include "console/console.h"
#include "console/interrupts.h"
#include "console/terminal.h"

void console_pause(int milliseconds)
{
    console_check_interrupts();
    if (terminal_show_pending())
        console_refresh(true);
    if (milliseconds > 0) {
        timespec wait{milliseconds / 1000, (milliseconds % 1000) * 1'000'000L};
        // A signal cuts the sleep short; it is seen just below, and the
        // caller simply polls a little early.
        ::nanosleep(&wait, nullptr);
    }
    console_check_interrupts();
}
