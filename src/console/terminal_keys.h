// Keys from a curses terminal turned into the codes a PC keyboard gives:
// one character code, or 0 followed by a scan code for an extended key.
// Pure functions, so the whole table can be checked without a terminal.
#pragma once

#include <optional>

// A key as the PC gives it: one code, or 0 followed by a scan code (scan
// is then set).
struct TerminalKey {
    int code;
    std::optional<int> scan;
    friend bool operator==(const TerminalKey&, const TerminalKey&) = default;
};

// PC scan codes of the extended keys the program may see.
namespace pc_scan {
inline constexpr int up = 0x48;
inline constexpr int down = 0x50;
inline constexpr int left = 0x4B;
inline constexpr int right = 0x4D;
inline constexpr int home = 0x47;
inline constexpr int end = 0x4F;
inline constexpr int page_up = 0x49;
inline constexpr int page_down = 0x51;
inline constexpr int insert = 0x52;
inline constexpr int del = 0x53;
inline constexpr int f1 = 0x3B;     // F1-F10 are 0x3B-0x44
inline constexpr int f11 = 0x85;
inline constexpr int f12 = 0x86;
inline constexpr int shift_tab = 0x0F;
}  // namespace pc_scan

// A curses function-key code (KEY_UP, KEY_F(1), ...); nothing for a key
// the PC has no code for (and for KEY_RESIZE, which is not a key).
std::optional<TerminalKey> pc_key_from_curses_code(int key_code);

// A character typed on the terminal (already decoded from the locale's
// encoding); nothing for a character with no code page 437 code.
std::optional<TerminalKey> pc_key_from_character(char32_t character);
