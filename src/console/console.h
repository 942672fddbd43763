// The text console: an 80x25 video buffer of (character, attribute) cells in
// code page 437 with PC attributes, shown on the terminal, and the keyboard
// as the PC delivers it.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "console/cursor.h"
#include "console/screen_image.h"
#include "text/format_text.h"

void console_clear();
void console_goto(int column, int row);
// New attribute = (attribute AND 0x70) OR (colour AND 0x8F): the background stays.
void console_set_color(int colour);
int attribute_with_colour(int attribute, int colour);
// New attribute = (attribute AND 0x8F) OR ((colour AND 7) << 4): the
// background one of the eight dark colours, the foreground and blink stay.
void console_set_background(int colour);
// Writes code page 437 text at the cursor in the current attribute and moves
// the cursor on (wrapping to the next row after column 80).
void console_write(std::string_view text);
void console_put_image(const ScreenImage& image);

template <typename... Values>
void console_print(const char* format, Values... values)
{
    if constexpr (sizeof...(Values) == 0)
        console_write(format);
    else
        console_write(format_text(format, values...));
}

// Waits for a key, no echo. Letters and digits come as their codes, Enter
// 13, ESC 27, Backspace 8; an extended key comes as 0 and then, at the next
// call, its PC scan code.
int console_read_key();
// True when a key is waiting; the key is not taken.
bool console_key_waiting();

inline constexpr int escape_key = 27;
inline constexpr int enter_key = 13;

// Reads one key, an extended key whole (its 0 and its scan code), so a scan
// code is never taken for a key of its own; 0 for an extended key.
int take_whole_key();
// Reads one key as take_whole_key() does, but gives an extended key as its
// scan code below 0 (-0x48, pc_scan::up of console/terminal_keys.h, for
// Up), so it is never taken for a character.
int take_key_or_scan();
// Takes every key typed so far: a screen that asks is answered once it is
// up, never by a key typed before.
void forget_typed_keys();
// Queues keys as if typed, one code a character ("\0P" is 0 and then 'P').
// Without a terminal these are the only keys: console_read_key() throws
// std::logic_error when none is left.
void console_push_keys(std::string_view codes);

void console_set_cursor(CursorShape shape);

void speaker_beep(int frequency_hz, int duration_ms);

// Shows the video buffer on the terminal, if there is one: at once when now
// is set, otherwise when the terminal can keep up (see terminal_show).
void console_refresh(bool now);

// Throws TerminalUnusable, as the first show would, when the console has a
// terminal behind it that cannot be opened (no controlling terminal);
// shows nothing.
void console_check_terminal();

// ---- Inspection, for the program's own checks and its tests ----

const ScreenImage& console_screen();
int console_attribute();
int console_cursor_column();
int console_cursor_row();
CursorShape console_cursor_shape();
// Tones asked for since the program started.
int speaker_beeps();
