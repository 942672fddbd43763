// The wait before each side: until the printer is ready, then for a key.
#pragma once

#include "console/console.h"  // the keys the waits take

// The one status byte that means ready: not busy and selected, nothing else.
inline constexpr int PRINTER_READY = 0x90;

// How often the wait looks at the keyboard and asks the printer.
inline constexpr int key_check_interval_ms = 20;
inline constexpr int keyboard_checks_per_poll = 10;  // one printer poll every 200 ms


// What the user chose at the wait.
enum class WaitChoice {
    go,      // the printer was ready and a key started the side
    escape,  // ESC while it was not ready (or with the poll that found it ready)
};

// Returns once the printer has been ready, with the side sent last (if any)
// printed, and a key has been pressed; or at once on ESC while the printer
// is not ready. A side's job that the printer cancelled or gave up on ends
// the run with the printer's error.
WaitChoice wait_for_printer();
