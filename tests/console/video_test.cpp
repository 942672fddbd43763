// The video buffer: colours, cursor, writes and images.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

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

// Each test starts from a blank screen in light grey on black, the cursor
// at the top left.
class Console : public ::testing::Test {
protected:
    void SetUp() override
    {
        console_set_color(0x07);
        console_clear();
    }
};

// Where the screen differs from a blank one in light grey on black: each
// such cell with its column and row.
struct Placed {
    int column, row;
    Cell cell;
    friend bool operator==(const Placed&, const Placed&) = default;
};
void PrintTo(const Placed& p, std::ostream* out)
{
    *out << "(" << p.column << "," << p.row << ") '" << static_cast<char>(p.cell.character) << "' 0x" << std::hex
         << int(p.cell.attribute) << std::dec;
}

std::vector<Placed> written_cells()
{
    std::vector<Placed> cells;
    for (int row = 1; row <= screen_rows; ++row)
        for (int column = 1; column <= screen_columns; ++column)
            if (const Cell& cell = image_cell(console_screen(), column, row); cell != Cell{' ', 0x07})
                cells.push_back({column, row, cell});
    return cells;
}

// The colour a write takes is the colour rule applied to what was set
// before: the foreground and blink of the new colour, the background kept.
TEST_F(Console, WritesTakeTheForegroundAndBlinkOfTheColour)
{
    console_set_color(0x0F);
    console_write("a");
    console_set_color(0x8C);
    console_write("b");
    console_set_color(0x7A);  // background bits of the colour are ignored
    console_write("c");
    console_set_color(0xF1);
    console_write("d");
    EXPECT_EQ(written_cells(), (std::vector<Placed>{{1, 1, {'a', 0x0F}},
                                                    {2, 1, {'b', 0x8C}},
                                                    {3, 1, {'c', 0x0A}},
                                                    {4, 1, {'d', 0x81}}}));
}

// The background is set apart, one of the eight dark colours; the
// foreground and blink stay, and a colour set later keeps it.
TEST_F(Console, TheBackgroundIsSetApartAndKept)
{
    console_set_color(0x8C);
    console_set_background(3);
    console_write("a");
    console_set_color(0x00);
    console_write("b");
    console_set_background(0x0E);  // only the three low bits count
    console_write("c");
    console_set_background(0);
    console_write("d");
    EXPECT_EQ(written_cells(), (std::vector<Placed>{{1, 1, {'a', 0xBC}},
                                                    {2, 1, {'b', 0x30}},
                                                    {3, 1, {'c', 0x60}},
                                                    {4, 1, {'d', 0x00}}}));
}

// Printing writes at the cursor and leaves it after the text: the next
// write goes on from there.
TEST_F(Console, PrintWritesAtTheCursorInTheCurrentAttribute)
{
    console_set_color(2);
    console_goto(42, 7);
    console_print("%.0f", 504.0);
    console_goto(42, 8);
    console_print("%-5d", 3);
    console_set_color(0x0E);
    console_print("!");
    EXPECT_EQ(written_cells(), (std::vector<Placed>{{42, 7, {'5', 0x02}},
                                                    {43, 7, {'0', 0x02}},
                                                    {44, 7, {'4', 0x02}},
                                                    {42, 8, {'3', 0x02}},
                                                    {43, 8, {' ', 0x02}},  // "%-5d" pads
                                                    {44, 8, {' ', 0x02}},
                                                    {45, 8, {' ', 0x02}},
                                                    {46, 8, {' ', 0x02}},
                                                    {47, 8, {'!', 0x0E}}}));
}

// After column 80 a write goes on at the start of the next row; on the last
// row it stays there.
TEST_F(Console, WritesWrapAtTheEndOfARow)
{
    console_goto(79, 3);
    console_write("abc");
    console_goto(80, 25);
    console_write("yz");
    EXPECT_EQ(written_cells(), (std::vector<Placed>{{79, 3, {'a', 0x07}},
                                                    {80, 3, {'b', 0x07}},
                                                    {1, 4, {'c', 0x07}},
                                                    {1, 25, {'z', 0x07}},
                                                    {80, 25, {'y', 0x07}}}));
}

// A place off the screen is taken to its nearest cell.
TEST_F(Console, GotoKeepsTheCursorOnTheScreen)
{
    struct Case {
        int column, row;  // asked for
        int on_column, on_row;
    };
    const Case cases[] = {
        {0, 0, 1, 1},     {-5, 12, 1, 12},  {81, 3, 80, 3},     {200, 26, 80, 25},
        {40, -1, 40, 1},  {40, 99, 40, 25}, {80, 25, 80, 25},   {1, 1, 1, 1},
    };
    for (const Case& c : cases) {
        console_clear();
        console_goto(c.column, c.row);
        console_write("x");
        EXPECT_EQ(written_cells(), (std::vector<Placed>{{c.on_column, c.on_row, {'x', 0x07}}}))
            << "goto(" << c.column << ", " << c.row << ")";
    }
}

TEST_F(Console, ClearFillsWithBlanksInTheCurrentColourAndHomesTheCursor)
{
    console_goto(10, 10);
    console_write("antes");
    console_set_color(0x0E);
    console_goto(30, 20);
    console_clear();
    for (const Cell& cell : console_screen())
        ASSERT_EQ(cell, (Cell{' ', 0x0E}));
    console_set_color(0x0C);
    console_write("h");
    EXPECT_EQ(image_cell(console_screen(), 1, 1), (Cell{'h', 0x0C}));
}

// An image replaces every cell, its colours with them; the cursor and the
// colour of the writes are not the image's: a write after it goes where the
// cursor stood, in the colour set before, and changes only its own cells.
TEST_F(Console, PutImageReplacesCharactersAndAttributes)
{
    ScreenImage image = make_screen_image("\n\n┌─┐\n│A│", "\n\n...\n.x.", {{'.', 0x0A}, {'x', 0x8C}});
    console_set_color(0x0E);
    console_goto(4, 3);
    console_put_image(image);
    // The leading newline is ignored: the box is on rows 2 and 3.
    EXPECT_EQ(image_cell(console_screen(), 1, 2), (Cell{0xDA, 0x0A}));
    EXPECT_EQ(image_cell(console_screen(), 2, 2), (Cell{0xC4, 0x0A}));
    EXPECT_EQ(image_cell(console_screen(), 2, 3), (Cell{'A', 0x8C}));
    EXPECT_EQ(image_cell(console_screen(), 3, 3), (Cell{0xB3, 0x0A}));
    EXPECT_EQ(image_cell(console_screen(), 80, 25), (Cell{' ', 0x0A}));
    console_write("Z");
    ScreenImage expected = image;
    image_cell(expected, 4, 3) = Cell{'Z', 0x0E};
    EXPECT_TRUE(console_screen() == expected);
}

// The cursor's shape is the caller's: clearing, writing, moving and a new
// image leave it as it was set.
TEST_F(Console, CursorShapeOutlastsWhatIsDrawn)
{
    const auto draw = [] {
        console_clear();
        console_goto(5, 5);
        console_write("texto");
        console_put_image(make_screen_image("otra", "", {{'.', 0x07}}));
    };
    for (CursorShape shape : {CursorShape::hidden, CursorShape::normal, CursorShape::hidden}) {
        console_set_cursor(shape);
        draw();
        EXPECT_EQ(console_cursor_shape(), shape);
    }
    console_set_cursor(CursorShape::normal);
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
