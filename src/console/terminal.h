// The real terminal that presents the video buffer and delivers the keys.
// Only the console layer talks to it.
#pragma once

#include <optional>

#include "console/cursor.h"
#include "console/screen_image.h"
#include "console/terminal_keys.h"

// Lets the console use the controlling terminal. Without this call (tests,
// benchmarks) the console is a video buffer with no terminal behind it.
void console_attach_terminal();
bool console_has_terminal();
// Throws, as the first show would, when there is no controlling terminal
// to open; takes nothing from it.
void terminal_check();
// True while the terminal shows the screen (opened and not yet restored).
bool terminal_is_open();

// Shows the buffer: at once when now is set, otherwise only when the last
// refresh is old enough that the terminal would not keep up with more. The
// terminal is taken by the first show with now set (or the first key read);
// a throttled show before that is only kept as pending.
void terminal_show(const ScreenImage& screen, const Cursor& cursor, bool now);
// True when a throttled show was put off, so the terminal is behind.
bool terminal_show_pending();

// Next key from the terminal as PC codes: one code, or 0 followed by a scan
// code (scan is then set). Waits up to timeout_ms (negative: no limit is
// not offered; callers loop so signals are seen).
std::optional<TerminalKey> terminal_read_key(int timeout_ms);

// The terminal's bell.
void terminal_beep();

// Puts the terminal back as it was found; safe to call more than once.
void terminal_restore();
