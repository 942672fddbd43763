// A short idle wait, for loops that poll the keyboard or the printer.
#pragma once

// Sleeps for about this long without using the processor. Before it sleeps,
// a screen update that was put off goes out, so the terminal is current
// while the program idles; console_pause(0) does only that. Signals that
// arrive before or during the sleep are acted on (the run may end here).
void console_pause(int milliseconds);
