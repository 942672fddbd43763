// The real terminal that presents the video buffer and delivers the keys.
// Only the console layer talks to it.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include "console/cursor.h"
#include "console/screen_image.h"
#include "console/terminal_keys.h"

// Lets the console use the controlling terminal. Without this call (tests,
// benchmarks) the console is a video buffer with no terminal behind it.
void console_attach_terminal();
bool console_has_terminal();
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

// Why the terminal cannot be used, thrown by the first use of it: no
// controlling terminal (detail: the system's reason), or one of a type
// that cannot place the cursor (detail: TERM, empty when unset).
enum class TerminalFault { no_tty, unusable_type };
class TerminalUnusable : public std::runtime_error {
public:
    TerminalUnusable(TerminalFault fault, std::string detail)
        : std::runtime_error("terminal unusable: " + detail), fault(fault), detail(std::move(detail))
    {
    }
    TerminalFault fault;
    std::string detail;
};

// What is shown, alone, while the terminal is smaller than the screen:
// the words for its size now, given by the program.
using TooSmallText = std::string (*)(int columns, int rows);
void terminal_set_too_small_text(TooSmallText text);
