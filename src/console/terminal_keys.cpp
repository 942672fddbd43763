#include "console/terminal_keys.h"

#include <curses.h>

#include "text/cp437.h"

namespace {

constexpr int enter_code = 13;
constexpr int backspace_code = 8;
constexpr int delete_character = 127;
constexpr int ctrl_at_scan = 0x03;

TerminalKey extended(int scan) { return TerminalKey{0, scan}; }

// Function keys as xterm-like terminals number them: F13-F24 are the shifted
// F1-F12, F25-F36 with Ctrl, F49-F60 with Alt.
std::optional<int> function_key_scan(int number)
{
    // PC scan codes of F1-F10 and of F11, F12, plain and with a modifier.
    struct Group {
        int first;           // curses number of F1 in this group
        int f1_to_f10;       // scan code of F1 (F2-F10 follow)
        int f11;
        int f12;
    };
    constexpr Group groups[] = {
        {1, 0x3B, 0x85, 0x86},   // plain
        {13, 0x54, 0x87, 0x88},  // Shift
        {25, 0x5E, 0x89, 0x8A},  // Ctrl
        {49, 0x68, 0x8B, 0x8C},  // Alt
    };
    for (const Group& group : groups) {
        int index = number - group.first;
        if (index < 0 || index > 11)
            continue;
        if (index < 10)
            return group.f1_to_f10 + index;
        return index == 10 ? group.f11 : group.f12;
    }
    return std::nullopt;
}

}  // namespace

std::optional<TerminalKey> pc_key_from_curses_code(int key_code)
{
    switch (key_code) {
    case KEY_UP:
    case KEY_SR:  // Shift+Up
        return extended(pc_scan::up);
    case KEY_DOWN:
    case KEY_SF:  // Shift+Down
        return extended(pc_scan::down);
    case KEY_LEFT:
    case KEY_SLEFT:
        return extended(pc_scan::left);
    case KEY_RIGHT:
    case KEY_SRIGHT:
        return extended(pc_scan::right);
    case KEY_HOME:
    case KEY_SHOME:
    case KEY_A1:  // keypad 7
        return extended(pc_scan::home);
    case KEY_END:
    case KEY_SEND:
    case KEY_C1:  // keypad 1
        return extended(pc_scan::end);
    case KEY_PPAGE:
    case KEY_SPREVIOUS:
    case KEY_A3:  // keypad 9
        return extended(pc_scan::page_up);
    case KEY_NPAGE:
    case KEY_SNEXT:
    case KEY_C3:  // keypad 3
        return extended(pc_scan::page_down);
    case KEY_IC:
    case KEY_SIC:
        return extended(pc_scan::insert);
    case KEY_DC:
    case KEY_SDC:
        return extended(pc_scan::del);
    case KEY_BTAB:
        return extended(pc_scan::shift_tab);
    case KEY_BACKSPACE:
        return TerminalKey{backspace_code, std::nullopt};
    case KEY_ENTER:
        return TerminalKey{enter_code, std::nullopt};
    default:
        break;
    }
    if (key_code >= KEY_F0 && key_code <= KEY_F(63)) {
        if (auto scan = function_key_scan(key_code - KEY_F0))
            return extended(*scan);
    }
    return std::nullopt;
}

std::optional<TerminalKey> pc_key_from_character(char32_t character)
{
    // Ctrl+@ (or Ctrl+Space) is an extended key on the PC: 0 and then 3.
    if (character == 0)
        return extended(ctrl_at_scan);
    if (character == U'\n' || character == U'\r')
        return TerminalKey{enter_code, std::nullopt};
    if (character == delete_character || character == U'\b')
        return TerminalKey{backspace_code, std::nullopt};
    // Control characters (Tab, ESC, Ctrl+letters) come as the PC gives them.
    if (character < 0x80)
        return TerminalKey{static_cast<int>(character), std::nullopt};
    if (auto code = cp437_from_unicode(character); code && *code >= 0x80)
        return TerminalKey{*code, std::nullopt};
    return std::nullopt;
}
