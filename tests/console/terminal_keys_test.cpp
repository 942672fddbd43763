// Terminal keys turned into PC key codes: a plain key is one code, an
// extended key is 0 and then its scan code.
#include <gtest/gtest.h>

#include <curses.h>

#include <optional>

#include "console/terminal_keys.h"

namespace {

// Two tables of cases drive the two conversions to PC keys, one from curses key codes and one from
// characters. Each loop compares the whole optional result with the expected key, so an empty
// optional means that the input gives no key. The two small builders below fix the shape of both
// kinds of key for the tables.
struct CursesCase {
    const char* name;
    int key_code;
    std::optional<TerminalKey> expected;
};

// The scan code stays empty rather than 0, so the letter Q, {0x51, none}, never equals Page Down,
// {0, 0x51}.
TerminalKey plain(int code) { return TerminalKey{code, std::nullopt}; }
TerminalKey extended(int scan) { return TerminalKey{0, scan}; }

TEST(TerminalKeys, CursesKeyCodesGiveThePcCodes)
{
    // Function keys come in twelves for each modifier: F13 is Shift+F1, F25 is Ctrl+F1 and F58 is
    // 48 + 10, Alt+F10. Scan codes run on only from F1 to F10 (0x3B + 9 = 0x44), then F11 jumps to
    // 0x85, so the rows sit on both sides of that break.
    const CursesCase cases[] = {
        {"Up", KEY_UP, extended(0x48)},
        {"Down", KEY_DOWN, extended(0x50)},
        {"Left", KEY_LEFT, extended(0x4B)},
        {"Right", KEY_RIGHT, extended(0x4D)},
        {"Home", KEY_HOME, extended(0x47)},
        {"End", KEY_END, extended(0x4F)},
        {"Page Up", KEY_PPAGE, extended(0x49)},
        {"Page Down", KEY_NPAGE, extended(0x51)},  // 0x51 is also 'Q'
        {"Insert", KEY_IC, extended(0x52)},
        {"Delete", KEY_DC, extended(0x53)},
        {"F1", KEY_F(1), extended(0x3B)},
        {"F5", KEY_F(5), extended(0x3F)},
        {"F10", KEY_F(10), extended(0x44)},
        {"F11", KEY_F(11), extended(0x85)},
        {"F12", KEY_F(12), extended(0x86)},
        {"Shift+F1", KEY_F(13), extended(0x54)},
        {"Shift+F12", KEY_F(24), extended(0x88)},
        {"Ctrl+F1", KEY_F(25), extended(0x5E)},
        {"Alt+F10", KEY_F(58), extended(0x71)},
        {"keypad 9", KEY_A3, extended(0x49)},
        {"keypad 1", KEY_C1, extended(0x4F)},
        {"Shift+Tab", KEY_BTAB, extended(0x0F)},
        {"Backspace", KEY_BACKSPACE, plain(8)},
        {"keypad Enter", KEY_ENTER, plain(13)},
        {"resize is not a key", KEY_RESIZE, std::nullopt},
        {"mouse is not a key", KEY_MOUSE, std::nullopt},
        {"F37 has no PC code", KEY_F(37), std::nullopt},
    };
    for (const CursesCase& c : cases)
        EXPECT_EQ(pc_key_from_curses_code(c.key_code), c.expected) << c.name;
}

struct CharacterCase {
    const char* name;
    char32_t character;
    std::optional<TerminalKey> expected;
};

TEST(TerminalKeys, CharactersGiveTheirCodePage437Codes)
{
    // Character 0 cannot be a plain key, since a first code of 0 announces a scan code. The smiley
    // is the glyph of byte 1 in code page 437, so a bare glyph lookup would turn it into Ctrl+A.
    const CharacterCase cases[] = {
        {"letter", U'q', plain('q')},
        {"capital", U'E', plain('E')},
        {"digit", U'7', plain('7')},
        {"punctuation", U'+', plain('+')},
        {"space", U' ', plain(' ')},
        {"Enter as line feed", U'\n', plain(13)},
        {"Enter as carriage return", U'\r', plain(13)},
        {"Backspace as DEL", U'\x7f', plain(8)},
        {"Backspace as Ctrl+H", U'\b', plain(8)},
        {"Tab", U'\t', plain(9)},
        {"ESC", U'\x1b', plain(27)},
        {"Ctrl+A", U'\x01', plain(1)},
        {"Ctrl+@ is extended", U'\0', extended(0x03)},
        {"e acute", U'é', plain(0x82)},
        {"n tilde", U'ñ', plain(0xA4)},
        {"capital N tilde", U'Ñ', plain(0xA5)},
        {"inverted question mark", U'¿', plain(0xA8)},
        {"box drawing", U'═', plain(0xCD)},
        {"euro sign has no code", U'€', std::nullopt},
        {"CJK has no code", U'字', std::nullopt},
        {"smiley glyph is not Ctrl+A", U'☺', std::nullopt},
    };
    for (const CharacterCase& c : cases)
        EXPECT_EQ(pc_key_from_character(c.character), c.expected) << c.name;
}

}  // namespace
