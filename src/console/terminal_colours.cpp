/*
 * Turns a PC text attribute into the colours, pair and extra attributes of a curses terminal.
 * colour_mode_for picks a mode from the terminal's limits; terminal_style then splits the
 * attribute and has colour_pair_for number the pair. Pair numbers differ between modes, so the
 * pairs of one screen must come from a single mode.
 */
#include "console/terminal_colours.h"

ColourMode colour_mode_for(int colours, int colour_pairs)
{
    // The terminal's count includes pair 0, so 128 pairs numbered from 1 need more than 128.
    if (colours >= 16 && colour_pairs > colour_pair_count(ColourMode::sixteen))
        return ColourMode::sixteen;
    if (colours >= 8 && colour_pairs > colour_pair_count(ColourMode::eight))
        return ColourMode::eight;
    return ColourMode::none;
}

int colour_pair_count(ColourMode mode)
{
    switch (mode) {
    case ColourMode::sixteen:
        return 16 * 8;
    case ColourMode::eight:
        return 8 * 8 - 1;
    case ColourMode::none:
        break;
    }
    return 0;
}

int colour_pair_for(int foreground, int background, ColourMode mode)
{
    switch (mode) {
    case ColourMode::sixteen:
        return 1 + background * 16 + foreground;
    case ColourMode::eight: {
        // Light grey on black is what pair 0 stands for; the others follow
        // in order with that one left out.
        int index = background * 8 + foreground;
        constexpr int default_index = 0 * 8 + 7;
        if (index == default_index)
            return 0;
        return index < default_index ? index + 1 : index;
    }
    case ColourMode::none:
        break;
    }
    return 0;
}

TerminalStyle terminal_style(std::uint8_t attribute, ColourMode mode)
{
    TerminalStyle style;
    int foreground = pc_to_terminal_colour(attribute & 0x0F);
    style.background = pc_to_terminal_colour((attribute >> 4) & 0x07);
    style.blink = (attribute & 0x80) != 0;
    bool bright = (foreground & 0x08) != 0;
    switch (mode) {
    case ColourMode::sixteen:
        style.foreground = foreground;
        break;
    case ColourMode::eight:
        style.foreground = foreground & 0x07;
        style.bold = bright;
        break;
    case ColourMode::none:
        style.foreground = foreground & 0x07;
        style.bold = bright;
        style.reverse = style.background != 0;
        break;
    }
    // Attribute 0x1F, bright white on blue, has background 4: pair 39 with bold in eight colours,
    // pair 80 in sixteen.
    style.pair = colour_pair_for(style.foreground, style.background, mode);
    return style;
}
