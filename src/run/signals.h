// Ctrl-C, SIGTERM and SIGHUP: the handler only records the signal; the
// console notices it at its next operation and ends the run from there.
#pragma once

void signals_install();
// Registers what to undo when a signal ends the run (files this run made).
void signals_on_interrupt(void (*cleanup)());
// Ends the run if a signal has arrived since the last check.
void signals_check();
