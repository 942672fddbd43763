// The real terminal that presents the video buffer and delivers the keys.
// Only the console layer talks to it.
#pragma once

#include <optional>

#include "console/console.h"

// Lets the console use the controlling terminal. Without this call (tests,
// benchmarks) the console is a video buffer with no terminal behind it.
void console_attach_terminal();
bool console_has_terminal();

// Shows the buffer: at once when now is set, otherwise only when the last
// refresh is old enough that the terminal would not keep up with more.
void terminal_show(const ScreenImage& screen, CursorShape cursor, bool now);

// Next key from the terminal as PC codes: one code, or 0 followed by a scan
// code (second is then set). Waits up to timeout_ms (negative: no limit is
// not offered; callers loop so signals are seen).
struct TerminalKey {
    int code;
    std::optional<int> scan;
};
std::optional<TerminalKey> terminal_read_key(int timeout_ms);

// Puts the terminal back as it was found; safe to call more than once.
void terminal_restore();
