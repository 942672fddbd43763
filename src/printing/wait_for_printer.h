// The wait before each side: until the printer is ready, then for a key.
#pragma once

// The one status byte that means ready: not busy and selected, nothing else.
inline constexpr int PRINTER_READY = 0x90;

// How often the wait looks at the keyboard and asks the printer.
inline constexpr int key_check_interval_ms = 20;
inline constexpr int keyboard_checks_per_poll = 10;  // one printer poll every 200 ms

// Returns once the printer has been ready, with the side sent last (if any)
// printed, and a key has been pressed. ESC while the printer is not ready
// ends the program (the page files stay); a side's job that the printer
// cancelled or gave up on ends it with the printer's error.
void wait_for_printer();
