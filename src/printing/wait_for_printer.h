// The wait before each side: until the printer is ready, then for a key.
#pragma once

// The one status byte that means ready: not busy and selected, nothing else.
inline constexpr int PRINTER_READY = 0x90;

// How often the wait looks at the keyboard and asks the printer.
inline constexpr int key_check_interval_ms = 20;
inline constexpr int keyboard_checks_per_poll = 10;  // one printer poll every 200 ms

inline constexpr int escape_key = 27;

// Reads one key, an extended key whole (its 0 and its scan code), so a scan
// code is never taken for a key of its own; 0 for an extended key.
int take_whole_key();
// Takes every key typed so far: a screen that asks is answered once it is
// up, never by a key typed before.
void forget_typed_keys();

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
