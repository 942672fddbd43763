// What the console looks at before and after each of its operations, so a
// run can be ended from outside (a signal) at a safe point. The console does
// not know what the check does; run control installs it.
#pragma once

void console_watch_interrupts(void (*check)());
// Runs the installed check, if any; it may end the run by throwing.
void console_check_interrupts();
