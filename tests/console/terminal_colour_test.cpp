// PC text attributes on a terminal: the colour bits in the terminal's order,
// bright foregrounds as colours or bold, blink, and the colour pairs.
#include <gtest/gtest.h>

#include <set>

#include "console/terminal_colours.h"

namespace {

TEST(TerminalColours, PcColoursInTerminalOrder)
{
    // PC: black blue green cyan red magenta brown grey, then the bright ones.
    // Terminal: black red green yellow blue magenta cyan white.
    const int terminal_for_pc[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
    for (int pc = 0; pc < 16; ++pc)
        EXPECT_EQ(pc_to_terminal_colour(pc), terminal_for_pc[pc]) << "PC colour " << pc;
}

struct StyleCase {
    int attribute;
    ColourMode mode;
    TerminalStyle expected;  // pair left 0: checked separately
};

TEST(TerminalColours, AttributesAsTerminalStyles)
{
    using enum ColourMode;
    const StyleCase cases[] = {
        // attribute, mode, {foreground, background, pair, bold, blink, reverse}
        {0x07, sixteen, {7, 0, 0, false, false, false}},
        {0x01, sixteen, {4, 0, 0, false, false, false}},   // blue
        {0x04, sixteen, {1, 0, 0, false, false, false}},   // red
        {0x0C, sixteen, {9, 0, 0, false, false, false}},   // light red
        {0x0A, sixteen, {10, 0, 0, false, false, false}},  // light green
        {0x0F, sixteen, {15, 0, 0, false, false, false}},  // white
        {0x8C, sixteen, {9, 0, 0, false, true, false}},    // blinking light red
        {0x9C, sixteen, {9, 4, 0, false, true, false}},    // on blue
        {0x79, sixteen, {12, 7, 0, false, false, false}},  // light blue on grey
        {0x7E, sixteen, {11, 7, 0, false, false, false}},  // yellow on grey
        {0x75, sixteen, {5, 7, 0, false, false, false}},   // magenta on grey
        {0x4E, sixteen, {11, 1, 0, false, false, false}},  // yellow on red
        {0xF0, sixteen, {0, 7, 0, false, true, false}},    // blink bit, not bright background
        {0x0C, eight, {1, 0, 0, true, false, false}},      // bright as bold
        {0x8C, eight, {1, 0, 0, true, true, false}},
        {0x79, eight, {4, 7, 0, true, false, false}},
        {0x02, eight, {2, 0, 0, false, false, false}},
        {0x0F, none, {7, 0, 0, true, false, false}},
        {0x70, none, {0, 7, 0, false, false, true}},
    };
    for (const StyleCase& c : cases) {
        TerminalStyle style = terminal_style(static_cast<std::uint8_t>(c.attribute), c.mode);
        style.pair = 0;
        EXPECT_EQ(style, c.expected) << "attribute 0x" << std::hex << c.attribute;
    }
}

TEST(TerminalColours, ModeFollowsTheColoursAndPairsTheTerminalHas)
{
    EXPECT_EQ(colour_mode_for(256, 65536), ColourMode::sixteen);
    EXPECT_EQ(colour_mode_for(16, 256), ColourMode::sixteen);
    EXPECT_EQ(colour_mode_for(16, 64), ColourMode::eight);  // too few pairs for 16x8
    EXPECT_EQ(colour_mode_for(8, 64), ColourMode::eight);
    EXPECT_EQ(colour_mode_for(8, 32), ColourMode::none);
    EXPECT_EQ(colour_mode_for(0, 0), ColourMode::none);
    EXPECT_EQ(colour_mode_for(-1, -1), ColourMode::none);
}

// Every (foreground, background) of a mode has its own pair, within the
// pairs the mode asks for.
TEST(TerminalColours, EachColourCombinationHasItsOwnPair)
{
    struct ModeCase {
        ColourMode mode;
        int foregrounds;
    };
    for (ModeCase c : {ModeCase{ColourMode::sixteen, 16}, ModeCase{ColourMode::eight, 8}}) {
        std::set<int> pairs;
        for (int background = 0; background < 8; ++background) {
            for (int foreground = 0; foreground < c.foregrounds; ++foreground) {
                int pair = colour_pair_for(foreground, background, c.mode);
                EXPECT_GE(pair, 0);
                EXPECT_LE(pair, colour_pair_count(c.mode));
                pairs.insert(pair);
            }
        }
        EXPECT_EQ(pairs.size(), static_cast<std::size_t>(8 * c.foregrounds));
    }
    // Eight colours fit the 63 pairs of such terminals: grey on black is pair 0.
    EXPECT_EQ(colour_pair_for(7, 0, ColourMode::eight), 0);
    EXPECT_EQ(colour_pair_count(ColourMode::eight), 63);
    EXPECT_EQ(terminal_style(0x4E, ColourMode::sixteen).pair,
              colour_pair_for(11, 1, ColourMode::sixteen));
}

}  // namespace
