// PC text attributes turned into what a curses terminal can show: colour
// numbers, a colour pair and the extra attributes (bold, blink, reverse).
// Kept free of curses itself so the mapping can be checked on its own.
#pragma once

#include <cstdint>

// A PC colour (0-15: bit 0 blue, bit 1 green, bit 2 red, bit 3 bright) as
// the terminal's colour number (0-15: bit 0 red, bit 1 green, bit 2 blue,
// bit 3 bright). PC 1 (blue) is terminal 4, PC 4 (red) is terminal 1.
constexpr int pc_to_terminal_colour(int pc_colour)
{
    return (pc_colour & 0x0A) | ((pc_colour & 0x01) << 2) | ((pc_colour & 0x04) >> 2);
}

// How the colours of one screen are drawn on a given terminal.
enum class ColourMode {
    none,       // no colours: bold for bright, reverse for a coloured background
    eight,      // 8 colours: bright foregrounds as bold
    sixteen,    // 16 colours or more: bright foregrounds as colours 8-15
};

// The mode for a terminal with this many colours and colour pairs.
ColourMode colour_mode_for(int colours, int colour_pairs);

// How one attribute is drawn.
struct TerminalStyle {
    int foreground = 7;   // terminal colour number
    int background = 0;   // terminal colour number (0-7)
    int pair = 0;         // colour pair to use (0: the terminal's default)
    bool bold = false;
    bool blink = false;
    bool reverse = false;
    friend bool operator==(const TerminalStyle&, const TerminalStyle&) = default;
};

TerminalStyle terminal_style(std::uint8_t attribute, ColourMode mode);

// The colour pair of a (foreground, background) in terminal colour numbers,
// for the mode; colour_pair_count(mode) pairs from 1 are needed. In eight
// colours, light grey on black is pair 0, so 63 pairs are enough.
int colour_pair_for(int foreground, int background, ColourMode mode);
int colour_pair_count(ColourMode mode);
