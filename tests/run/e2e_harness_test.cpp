// Checks of the end-to-end harness itself: the screen fixtures and the
// terminal session, so a fault in the harness cannot hide a fault of the
// program.
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "support/screen_fixture.h"
#include "support/terminal_session.h"

namespace {

// A fixture text of 25 rows from a few given rows (the rest empty).
std::string fixture_text(const std::string& legend, std::vector<std::string> characters,
                         std::vector<std::string> colours, std::vector<std::string> ignore = {})
{
    // Rows a test leaves out become empty lines, so a layer has the 25 lines of a screen whatever
    // the test passes.
    characters.resize(25);
    colours.resize(25);
    std::string text = "# test\nlegend: " + legend + "\ncharacters:\n";
    for (const auto& line : characters)
        text += line + "\n";
    text += "colours:\n";
    for (const auto& line : colours)
        text += line + "\n";
    if (!ignore.empty()) {
        ignore.resize(25);
        text += "ignore:\n";
        for (const auto& line : ignore)
            text += line + "\n";
    }
    return text;
}

ScreenImage blank_screen(std::uint8_t attribute)
{
    ScreenImage image;
    image.fill(Cell{' ', attribute});
    return image;
}

TEST(ScreenFixture, ReadsGlyphsColoursAndPadding)
{
    // Empty first rows stay rows: nothing shifts up.
    auto fixture = parse_screen_fixture(fixture_text("a=0x07 R=0x4F", {"", "█x"}, {"", "aR"}));
    // image_cell takes the column first and counts from 1: (1,2) is the first cell of the second
    // row. The block is one UTF-8 character in the fixture but the single byte 0xDB in the image.
    EXPECT_EQ(image_cell(fixture.image, 1, 2), (Cell{0xDB, 0x07}));
    EXPECT_EQ(image_cell(fixture.image, 2, 2), (Cell{'x', 0x4F}));
    EXPECT_EQ(image_cell(fixture.image, 80, 25), (Cell{' ', 0x07}));  // padded
}

TEST(ScreenFixture, BlanksCompareOnTheirBackgroundOnly)
{
    auto fixture = parse_screen_fixture(fixture_text("a=0x07 b=0x70", {"A"}, {"ab"}));
    // 0x8F and the fixture's 0x07 differ in the foreground (F against 7) and the blink bit (0x80),
    // but bits 4 to 6, the background, are 0 in both.
    ScreenImage actual = blank_screen(0x8F);  // blank: foreground and blink unseen
    image_cell(actual, 1, 1) = Cell{'A', 0x07};
    image_cell(actual, 2, 1) = Cell{0xFF, 0xF0};  // a blank that looks like the others
    EXPECT_EQ(compare_screen(fixture, actual), "");

    image_cell(actual, 5, 5).attribute = 0x17;  // blue background shows
    EXPECT_NE(compare_screen(fixture, actual).find("(5,5)"), std::string::npos);
    // Put back to a matching colour first, so that the next difference is the only one and the
    // report has to name (1,1).
    image_cell(actual, 5, 5).attribute = 0x07;
    image_cell(actual, 1, 1).attribute = 0x0F;  // a glyph's foreground shows
    EXPECT_NE(compare_screen(fixture, actual).find("(1,1)"), std::string::npos);
}

TEST(ScreenFixture, AnyColourAndIgnoredCharacters)
{
    // In the colours layer ? accepts whatever attribute the cell has; in the ignore layer it
    // accepts whatever character.
    auto fixture = parse_screen_fixture(
        fixture_text("a=0x07 f=0x7F", {"AB"}, {"?f"}, {" ?"}));
    ScreenImage actual = blank_screen(0x07);
    image_cell(actual, 1, 1) = Cell{'A', 0x4E};  // any colour
    image_cell(actual, 2, 1) = Cell{'z', 0x7F};  // any character, colour checked
    EXPECT_EQ(compare_screen(fixture, actual), "");
    image_cell(actual, 2, 1).attribute = 0x70;
    EXPECT_NE(compare_screen(fixture, actual), "");
    image_cell(actual, 2, 1) = Cell{' ', 0x70};  // an ignored blank: background only
    EXPECT_EQ(compare_screen(fixture, actual), "");
    // The ? in the colours frees the colour alone: B for A is still a difference.
    image_cell(actual, 1, 1) = Cell{'B', 0x07};
    EXPECT_NE(compare_screen(fixture, actual), "");
}

TEST(ScreenFixture, RejectsMalformedFixtures)
{
    // A missing row would shift the whole picture.
    std::string short_layer = fixture_text("a=0x07", {}, {});
    // Takes away the line feed before the heading, which leaves 24 rows of characters where 25 are
    // needed.
    short_layer.erase(short_layer.find("colours:") - 1, 1);
    EXPECT_THROW(parse_screen_fixture(short_layer), std::runtime_error);
    EXPECT_THROW(parse_screen_fixture(fixture_text("a=0x07", {}, {"ab"})), std::runtime_error);
    // A character outside the PC's set has no byte to stand for it in a cell.
    EXPECT_THROW(parse_screen_fixture(fixture_text("a=0x07", {"\u4e00"}, {})), std::runtime_error);
    EXPECT_THROW(parse_screen_fixture(fixture_text("a=0x107", {}, {})), std::runtime_error);
}

TEST(ScreenFixture, DescribedScreenReadsBackAndPutTextWrites)
{
    ScreenImage image = blank_screen(0x03);
    image_cell(image, 80, 1) = Cell{0xDB, 0x0B};
    image_cell(image, 1, 25) = Cell{0xFE, 0xF0};
    auto fixture = parse_screen_fixture(describe_screen(image));
    EXPECT_EQ(fixture.image, image);

    // Three bytes from column 79: 1 and 2 fill columns 79 and 80, and the third wraps to column 1
    // of row 4.
    put_text(fixture, 79, 3, "12\xDB", 0x02);
    EXPECT_EQ(image_cell(fixture.image, 80, 3), (Cell{'2', 0x02}));
    EXPECT_EQ(image_cell(fixture.image, 1, 4), (Cell{0xDB, 0x02}));
}

TEST(ScreenFixture, ProjectFixturesLoad)
{
    auto splash = load_screen_fixture("run/fixtures/splash.screen");
    EXPECT_EQ(image_cell(splash.image, 29, 23), (Cell{'[', 0xF0}));
    EXPECT_EQ(image_cell(splash.image, 2, 12), (Cell{0xFE, 0x0F}));
    EXPECT_EQ(image_cell(splash.image, 4, 10), (Cell{0xDF, 0x7E}));
    // ignore is one flat list, row after row: column 3 of row 13 is element 12 * 80 + 2 = 962.
    EXPECT_TRUE(splash.ignore[(13 - 1) * 80 + (3 - 1)]);
    auto split = load_screen_fixture("pagination/fixtures/split.screen");
    EXPECT_EQ(image_cell(split.image, 25, 3), (Cell{0xDA, 0x03}));
    EXPECT_EQ(image_cell(split.image, 29, 5), (Cell{'P', 0x8B}));
}

// ---- The terminal session, driven by a shell instead of the program ----

SessionOptions shell(const std::string& script)
{
    SessionOptions options;
    options.program = "/bin/sh";
    options.arguments = {"-c", script};
    return options;
}

TEST(TerminalSession, ReadsPcColoursBackFromTheTerminal)
{
    // red, bold blue, bright cyan on blue, blinking black on grey, 256-colour
    // bright red, then default colours.
    TerminalSession session(shell(
        "printf '\\033[31mA\\033[1;34mB\\033[0;96;44mC\\033[0;5;30;47mD"
        "\\033[0;38;5;9mE\\033[0m\\342\\226\\210\\302\\240\\342\\226\\240' >/dev/tty; sleep 5"));
    // The square is printed last, so once it stands at column 8 the seven cells before it have
    // been drawn; the script's sleep keeps the shell alive meanwhile.
    ASSERT_TRUE(session.wait_for_text_at("\u25A0", 8, 1, std::chrono::seconds(5)))
        << session.screen_text();
    ScreenImage screen = session.screen();
    // The terminal numbers red 1 and blue 4, the PC the other way round, so code 31 reads back as
    // 4; bold or a bright code adds 8, so bold blue is 1 + 8 = 0x09.
    EXPECT_EQ(image_cell(screen, 1, 1), (Cell{'A', 0x04}));
    EXPECT_EQ(image_cell(screen, 2, 1), (Cell{'B', 0x09}));
    EXPECT_EQ(image_cell(screen, 3, 1), (Cell{'C', 0x1B}));
    // Blink 0x80, grey background 0x70 and black foreground 0 add up to 0xF0.
    EXPECT_EQ(image_cell(screen, 4, 1), (Cell{'D', 0xF0}));
    EXPECT_EQ(image_cell(screen, 5, 1), (Cell{'E', 0x0C}));
    EXPECT_EQ(image_cell(screen, 6, 1), (Cell{0xDB, 0x07}));
    EXPECT_EQ(image_cell(screen, 7, 1), (Cell{0xFF, 0x07}));
    EXPECT_EQ(image_cell(screen, 8, 1), (Cell{0xFE, 0x07}));
    EXPECT_EQ(image_cell(screen, 9, 1), (Cell{' ', 0x07}));
}

TEST(TerminalSession, SeparatesStandardOutputAndReportsStatus)
{
    TerminalSession session(shell(
        "printf 'on screen' >/dev/tty; printf 'out\\n'; printf 'err' >&2; "
        "printf '\\033[?25l' >/dev/tty; read key; [ \"$key\" = go ] && exit 3; exit 4"));
    ASSERT_TRUE(session.wait_for_text("on screen", std::chrono::seconds(5)));
    // The cursor is hidden by a later write than the text waited for, so the output has to come to
    // rest before the cursor is read.
    session.settle();
    EXPECT_FALSE(session.cursor_visible());
    session.send("go\r");
    // Status 3 needs key to be exactly go, so the carriage return must have ended the line without
    // becoming part of it.
    EXPECT_EQ(session.wait_exit(std::chrono::seconds(5)), 3);
    EXPECT_EQ(session.standard_output(), "out\n");
    EXPECT_EQ(session.standard_error(), "err");
    EXPECT_EQ(session.terminal_output().find("out"), std::string::npos);
}

TEST(TerminalSession, SignalEndsTheChildWithItsNumber)
{
    // exec puts sleep in the shell's place, so the signal reaches the very process whose status is
    // awaited.
    TerminalSession session(shell("printf ready >/dev/tty; exec sleep 30"));
    ASSERT_TRUE(session.wait_for_text("ready", std::chrono::seconds(5)));
    EXPECT_TRUE(session.running());
    session.signal(SIGTERM);
    EXPECT_EQ(session.wait_exit(std::chrono::seconds(5)), 128 + SIGTERM);
    EXPECT_FALSE(session.running());
}

TEST(TerminalSession, PassesEnvironmentAndWindowSize)
{
    SessionOptions options = shell(
        "printf '%s %s %s' \"$TERM\" \"$LANG\" \"$EXTRA\" >/dev/tty; stty size >/dev/tty; "
        "exec sleep 30");
    options.environment["EXTRA"] = "extra";
    TerminalSession session(options);
    ASSERT_TRUE(session.wait_for_text("25 80", std::chrono::seconds(5))) << session.screen_text();
    // The first 27 characters stop one short of the end of extra: 14 + 1 + 7 + 1 + 4. The size
    // follows on the same row, as the printf ends without a line feed.
    EXPECT_EQ(session.row_text(1).substr(0, 27), "xterm-256color C.UTF-8 extr");
}

}  // namespace
