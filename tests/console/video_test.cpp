// The video buffer: colours, cursor, writes and images.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "console/console.h"
#include "console/screen_image.h"
#include "text/cp437.h"

namespace {

struct ColourCase {
    int attribute_before;
    int colour;
    int attribute_after;
};
std::string hex_byte(int value)
{
    char text[3];
    std::snprintf(text, sizeof text, "%02X", static_cast<unsigned>(value) & 0xFFu);
    return text;
}
void PrintTo(const ColourCase& c, std::ostream* out)
{
    *out << "attribute 0x" << hex_byte(c.attribute_before) << ", colour 0x" << hex_byte(c.colour);
}

class SetColour : public ::testing::TestWithParam<ColourCase> {};

TEST_P(SetColour, KeepsTheBackground)
{
    const ColourCase& c = GetParam();
    EXPECT_EQ(attribute_with_colour(c.attribute_before, c.colour), c.attribute_after);
}

INSTANTIATE_TEST_SUITE_P(Rule, SetColour,
                         ::testing::Values(ColourCase{0x07, 0x8C, 0x8C},
                                           ColourCase{0x17, 0x8C, 0x9C},
                                           ColourCase{0x7E, 0x02, 0x72},
                                           ColourCase{0x9C, 0x0F, 0x1F}),
                         [](const auto& info) {
                             return "attribute_" + hex_byte(info.param.attribute_before) + "_colour_" +
                                    hex_byte(info.param.colour);
                         });

TEST(Console, SetColourChangesOnlyForegroundAndBlink)
{
    console_put_image(ScreenImage{});
    console_set_color(0x0F);
    EXPECT_EQ(console_attribute(), 0x0F);
    console_set_color(0x8C);
    EXPECT_EQ(console_attribute(), 0x8C);
    console_set_color(0x7A);  // background bits of the colour are ignored
    EXPECT_EQ(console_attribute(), 0x0A);
}

TEST(Console, PrintWritesAtTheCursorInTheCurrentAttribute)
{
    console_set_color(0x07);
    console_clear();
    console_set_color(2);
    console_goto(42, 7);
    console_print("%.0f", 504.0);
    console_goto(42, 8);
    console_print("%-5d", 3);
    const ScreenImage& screen = console_screen();
    EXPECT_EQ(image_cell(screen, 42, 7), (Cell{'5', 0x02}));
    EXPECT_EQ(image_cell(screen, 44, 7), (Cell{'4', 0x02}));
    EXPECT_EQ(image_cell(screen, 45, 7), (Cell{' ', 0x07}));
    EXPECT_EQ(image_cell(screen, 42, 8), (Cell{'3', 0x02}));
    EXPECT_EQ(image_cell(screen, 46, 8), (Cell{' ', 0x02}));  // "%-5d" pads
    EXPECT_EQ(console_cursor_column(), 47);
    EXPECT_EQ(console_cursor_row(), 8);
}

TEST(Console, WritesWrapAtTheEndOfARow)
{
    console_clear();
    console_goto(79, 3);
    console_print("abc");
    EXPECT_EQ(image_cell(console_screen(), 80, 3).character, 'b');
    EXPECT_EQ(image_cell(console_screen(), 1, 4).character, 'c');
}

TEST(Console, ClearFillsWithBlanksInTheCurrentColourAndHomesTheCursor)
{
    console_set_color(0x0E);
    console_goto(10, 10);
    console_clear();
    for (const Cell& cell : console_screen())
        ASSERT_EQ(cell, (Cell{' ', static_cast<std::uint8_t>(console_attribute())}));
    EXPECT_EQ(console_cursor_column(), 1);
    EXPECT_EQ(console_cursor_row(), 1);
}

TEST(Console, PutImageReplacesCharactersAndAttributes)
{
    ScreenImage image = make_screen_image("\n\n┌─┐\n│A│", "\n\n...\n.x.", {{'.', 0x0A}, {'x', 0x8C}});
    console_put_image(image);
    EXPECT_EQ(image_cell(console_screen(), 1, 2), (Cell{0xDA, 0x0A}));
    EXPECT_EQ(image_cell(console_screen(), 2, 3), (Cell{'A', 0x8C}));
    EXPECT_EQ(image_cell(console_screen(), 80, 25), (Cell{' ', 0x0A}));
}

TEST(Console, CursorShapeIsRecorded)
{
    console_set_cursor(CursorShape::hidden);
    EXPECT_EQ(console_cursor_shape(), CursorShape::hidden);
    console_set_cursor(CursorShape::normal);
    EXPECT_EQ(console_cursor_shape(), CursorShape::normal);
}

TEST(ScreenImage, RejectsWhatIsNotAScreen)
{
    EXPECT_THROW(make_screen_image(std::string(81, 'x'), "", {{'.', 7}}), std::invalid_argument);
    EXPECT_THROW(make_screen_image("€", "", {{'.', 7}}), std::invalid_argument);
    EXPECT_THROW(make_screen_image("a", "z", {{'.', 7}}), std::invalid_argument);
    EXPECT_THROW(make_screen_image(std::string(26, '\n') + "x", "", {{'.', 7}}),
                 std::invalid_argument);
}

TEST(CodePage437, GlyphsRoundTrip)
{
    for (int byte = 1; byte < 256; ++byte) {
        auto back = cp437_from_unicode(cp437_to_unicode(static_cast<std::uint8_t>(byte)));
        ASSERT_TRUE(back.has_value()) << byte;
        EXPECT_EQ(*back, byte);
    }
    EXPECT_EQ(cp437_to_unicode(0xDB), U'█');
    EXPECT_EQ(cp437_to_unicode(0xB2), U'▓');
    EXPECT_EQ(cp437_to_unicode(0xFE), U'■');
    EXPECT_EQ(cp437_to_unicode(0xDF), U'▀');
    EXPECT_EQ(cp437_from_utf8("añ€"), "a\xA4?");
}

}  // namespace
