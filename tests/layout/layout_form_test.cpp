// The layout form drawn in the video buffer: the image, its fields, and the
// values after keys.
#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "expected_form.h"
#include "layout/edit_layout.h"
#include "layout/layout_screen.h"
#include "run/page_layout.h"
#include "run/finish_run.h"
#include "run/program_exit.h"
#include "run/run_state.h"
#include "support/run_fixture.h"
#include "support/screen_fixture.h"

namespace {

class LayoutForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset_run_state();
        console_set_color(0x07);
        console_clear();
        longest_line = 81;
        document_name = "NOTA.TXT";
    }
    void TearDown() override { reset_run_state(); }

    // Runs the form on the keys given, which must end it with "E".
    void run_form(const std::string& keys)
    {
        console_push_keys(keys);
        edit_layout();
    }
};

TEST_F(LayoutForm, ImageMatchesThePictureCellByCell)
{
    ScreenFixture picture = load_screen_fixture("layout/fixtures/layout.screen");
    std::string differences = compare_screen(picture, layout_screen());
    EXPECT_TRUE(differences.empty()) << differences;
}

TEST_F(LayoutForm, ShowsTheNameAndTheDefaults)
{
    int beeps_before = speaker_beeps();
    run_form("E");
    std::string differences =
        compare_screen(expected_form("NOTA.TXT", PageLayout{}), console_screen());
    EXPECT_TRUE(differences.empty()) << differences;
    EXPECT_EQ(speaker_beeps() - beeps_before, 1);  // "E" leaves with the tone
}

TEST_F(LayoutForm, KeysChangeTheValuesOnTheForm)
{
    // Down arrow and Delete arrive as 0 and a scan code.
    run_form(std::string("PAAsIffDi\0P\0S", 13) + "e");
    PageLayout l;
    l.page_length = 74;
    l.page_width = 82;
    l.top_margin = 3;
    l.text_end_line = 67;
    l.left_margin = 0;
    l.text_end_column = 81;
    std::string differences = compare_screen(expected_form("NOTA.TXT", l), console_screen());
    EXPECT_TRUE(differences.empty()) << differences;
}

TEST_F(LayoutForm, LongNameIsCutWithAVisibleMark)
{
    struct NameCase {
        std::string utf8;
        std::string shown;  // code page 437
    };
    const NameCase cases[] = {
        {"ABCDEFGH.TXT", "ABCDEFGH.TXT"},
        {"INFORME_ANUAL.TXT", "INFORME_ANU~"},
        {"A\xC3\x91O.TXT", "A\xA5O.TXT"},                     // Ñ is 0xA5 on the PC
        // Counted in columns, not in UTF-8 bytes.
        {"\xC3\x91\xC3\x91\xC3\x91\xC3\x91\xC3\x91\xC3\x91.TEXTO",
         "\xA5\xA5\xA5\xA5\xA5\xA5.TEXTO"},
        {"\xC3\x91\xC3\x91\xC3\x91\xC3\x91\xC3\x91\xC3\x91.TEXTOS",
         "\xA5\xA5\xA5\xA5\xA5\xA5.TEXT~"},
    };
    for (const NameCase& c : cases) {
        reset_run_state();
        longest_line = 81;
        document_name = c.utf8;
        run_form("E");
        std::string differences = compare_screen(expected_form(c.shown, PageLayout{}), console_screen());
        EXPECT_TRUE(differences.empty()) << c.utf8 << "\n" << differences;
    }
}

TEST_F(LayoutForm, QuitLeavesTheFormAtOnce)
{
    console_push_keys("Pq");
    LayoutChoice choice = edit_layout();
    EXPECT_EQ(choice, LayoutChoice::quit);
    if (choice == LayoutChoice::quit) {  // as the run then does
        EXPECT_THROW(quit_run("EXITING BIFOLA\n"), ProgramExit);
    }
    EXPECT_EQ(page_layout.page_length, 73);
    EXPECT_EQ(console_cursor_shape(), CursorShape::normal);
    EXPECT_EQ(console_screen()[0].character, ' ');
}

}  // namespace
