// The key rules of the layout form, case by case.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "console/console.h"
#include "layout/edit_layout.h"
#include "layout/layout_keys.h"
#include "run/page_layout.h"
#include "run/finish_run.h"
#include "program/measure.h"
#include "run/program_exit.h"
#include "run/run_state.h"
#include "support/run_fixture.h"

namespace {

// page_length, page_width, top_margin, text_end_line, left_margin, text_end_column
PageLayout layout(int length, int width, int top, int end_line, int left, int end_column)
{
    return PageLayout{static_cast<std::int16_t>(length),   static_cast<std::int16_t>(width),
                      static_cast<std::int16_t>(top),      static_cast<std::int16_t>(end_line),
                      static_cast<std::int16_t>(left),     static_cast<std::int16_t>(end_column)};
}

const PageLayout defaults = layout(72, 80, 3, 69, 0, 80);

std::string describe(const PageLayout& l)
{
    return "page_length " + std::to_string(l.page_length) + ", page_width " +
           std::to_string(l.page_width) + ", top_margin " + std::to_string(l.top_margin) +
           ", text_end_line " + std::to_string(l.text_end_line) + ", left_margin " +
           std::to_string(l.left_margin) + ", text_end_column " +
           std::to_string(l.text_end_column);
}

bool same(const PageLayout& a, const PageLayout& b) { return describe(a) == describe(b); }

struct KeyCase {
    const char* name;
    PageLayout start;
    int longest;
    std::string keys;  // applied in order; "\0" written with its length
    PageLayout expected;
    int beeps;
};

void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

class LayoutKeyRules : public ::testing::TestWithParam<KeyCase> {};

TEST_P(LayoutKeyRules, GiveTheLayout)
{
    const KeyCase& c = GetParam();
    page_layout = c.start;
    longest_line = static_cast<std::int16_t>(c.longest);
    int beeps_before = speaker_beeps();
    for (char key : c.keys)
        apply_layout_key(static_cast<unsigned char>(key));
    EXPECT_EQ(describe(page_layout), describe(c.expected)) << "keys \"" << c.keys << "\"";
    EXPECT_EQ(speaker_beeps() - beeps_before, c.beeps);
}

using namespace std::string_literals;

const KeyCase key_cases[] = {
    // A document of 80-character lines (81 with the line feed) on the defaults.
    {"I_cannot_push_the_text_past_the_longest_line", defaults, 81, "I", defaults, 0},
    {"d_is_pushed_back_up_by_both_checks_of_the_longest_line", defaults, 81, "d",
     layout(72, 80, 3, 69, 0, 81), 0},
    {"D_cannot_lower_what_d_pushed_above_the_page_width", defaults, 81, "dD",
     layout(72, 80, 3, 69, 0, 81), 0},
    {"a_keeps_the_width_but_pulls_the_text_end_column", defaults, 81, "a",
     layout(72, 80, 3, 69, 0, 79), 0},

    // Page length.
    {"P_at_150_wraps_to_10_and_pulls_the_text_end_line", layout(150, 80, 3, 69, 0, 80), 0,
     "P", layout(10, 80, 3, 9, 0, 80), 0},
    {"P_at_150_pulls_a_deep_top_margin_above_the_text_end", layout(150, 80, 20, 69, 0, 80), 0,
     "P", layout(10, 80, 8, 9, 0, 80), 0},
    {"p_at_1_wraps_to_150", layout(1, 80, 0, 1, 0, 80), 0, "p", layout(150, 80, 0, 1, 0, 80),
     0},
    {"p_leaves_a_text_end_line_equal_to_the_page_length", layout(70, 80, 3, 69, 0, 80), 0, "p",
     layout(69, 80, 3, 69, 0, 80), 0},
    {"p_keeps_a_text_line_when_the_top_margin_meets_the_text_end",
     layout(5, 80, 3, 5, 0, 80), 0, "p", layout(4, 80, 2, 3, 0, 80), 0},
    // A page of two lines whose text ends on its last line, shortened to
    // one: the text block is that line, the top margin none (not a text
    // block ending on line 0 below a top margin of -1, which would make
    // every page two lines long, and 151 once "p" wraps to 150).
    {"p_to_1_keeps_the_one_line_as_the_text_block", layout(3, 80, 1, 2, 0, 80), 0, "pp",
     layout(1, 80, 0, 1, 0, 80), 0},
    {"P_from_1_lengthens_the_page_only", layout(1, 80, 0, 1, 0, 80), 0, "P",
     layout(2, 80, 0, 1, 0, 80), 0},

    // Page width.
    {"A_at_200_wraps_to_1_and_pulls_the_text_block", layout(72, 200, 3, 69, 5, 150), 0, "A",
     layout(72, 1, 3, 69, 0, 1), 0},
    {"A_inside_the_range_widens_the_page_only", defaults, 81, "A",
     layout(72, 81, 3, 69, 0, 80), 0},
    {"a_at_1_wraps_to_200", layout(72, 1, 3, 69, 0, 1), 0, "a", layout(72, 200, 3, 69, 0, 1),
     0},
    {"a_pulls_the_left_margin_below_the_new_text_end", layout(72, 80, 3, 69, 79, 80), 0, "a",
     layout(72, 79, 3, 69, 78, 79), 0},

    // Top margin and text end line at their limits.
    {"S_one_below_the_text_end_line_changes_nothing", layout(72, 80, 68, 69, 0, 80), 0, "S",
     layout(72, 80, 68, 69, 0, 80), 0},
    {"S_raises_the_top_margin", defaults, 0, "S", layout(72, 80, 4, 69, 0, 80), 0},
    {"s_at_0_changes_nothing", layout(72, 80, 0, 69, 0, 80), 0, "s",
     layout(72, 80, 0, 69, 0, 80), 0},
    {"f_one_above_the_top_margin_changes_nothing", layout(72, 80, 3, 4, 0, 80), 0, "f",
     layout(72, 80, 3, 4, 0, 80), 0},
    {"F_one_below_the_page_length_changes_nothing", layout(72, 80, 3, 71, 0, 80), 0, "F",
     layout(72, 80, 3, 71, 0, 80), 0},
    {"F_and_f_move_the_text_end_line", defaults, 0, "FFf", layout(72, 80, 3, 70, 0, 80), 0},

    // Margins against the text end column and the longest line.
    {"I_one_below_the_text_end_column_changes_nothing", layout(72, 80, 3, 69, 79, 80), 0, "I",
     layout(72, 80, 3, 69, 79, 80), 0},
    {"I_stops_where_the_longest_line_still_fits", layout(72, 120, 3, 69, 19, 100), 81, "II",
     layout(72, 120, 3, 69, 19, 100), 0},
    {"I_moves_the_text_while_the_longest_line_fits", layout(72, 120, 3, 69, 17, 100), 81, "I",
     layout(72, 120, 3, 69, 18, 100), 0},
    {"i_at_0_changes_nothing", defaults, 0, "i", defaults, 0},
    {"D_at_the_page_width_changes_nothing", defaults, 0, "D", defaults, 0},
    {"d_one_above_the_left_margin_changes_nothing", layout(72, 80, 3, 69, 10, 11), 0, "d",
     layout(72, 80, 3, 69, 10, 11), 0},
    {"d_keeps_room_for_the_longest_line_after_the_margin", layout(72, 120, 3, 69, 10, 91), 81,
     "d", layout(72, 120, 3, 69, 10, 91), 0},
    {"d_narrows_the_text_while_the_longest_line_fits", layout(72, 120, 3, 69, 10, 100), 81,
     "d", layout(72, 120, 3, 69, 10, 99), 0},

    // Keys the form does not use sound the tone; E leaves with one too.
    {"E_and_e_and_other_keys_only_sound_the_tone", defaults, 81, "Eex1 \r\x1b"s, defaults, 7},
    {"Down_arrow_sounds_the_tone_and_lengthens_the_page", defaults, 0, "\0P"s,
     layout(73, 80, 3, 69, 0, 80), 1},
    {"Delete_raises_the_top_margin", defaults, 0, "\0S"s, layout(72, 80, 4, 69, 0, 80), 1},
    {"Up_arrow_sounds_the_tone_twice", defaults, 0, "\0H"s, defaults, 2},
};

INSTANTIATE_TEST_SUITE_P(Cases, LayoutKeyRules, ::testing::ValuesIn(key_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// "p" pressed again and again from the defaults: the text end line follows
// the page length down, and the top margin always leaves a text line.
TEST(LayoutKeyRules, ShorteningThePageKeepsATextLine)
{
    page_layout = defaults;
    longest_line = 81;
    struct Seen {
        int text_end_line;
        int top_margin;
    };
    std::vector<Seen> after(73);  // indexed by page length
    for (int press = 1; press <= 71; ++press) {
        apply_layout_key('p');
        const PageLayout& l = page_layout;
        ASSERT_EQ(l.page_length, 72 - press);
        ASSERT_LE(l.text_end_line, l.page_length) << "press " << press;
        ASSERT_LT(l.top_margin, l.text_end_line) << "press " << press;
        ASSERT_GE(l.top_margin, 0) << "press " << press;
        after[l.page_length] = {l.text_end_line, l.top_margin};
        if (press == 68) {  // page length 4: one text line is left, on line 3
            EXPECT_EQ(describe(l), describe(layout(4, 80, 2, 3, 0, 80)));
        }
    }
    EXPECT_EQ(after[6].text_end_line, 5);
    EXPECT_EQ(after[5].text_end_line, 5);
    EXPECT_EQ(after[4].text_end_line, 3);
    EXPECT_EQ(after[3].text_end_line, 3);
    EXPECT_EQ(after[2].text_end_line, 1);
    EXPECT_EQ(after[2].top_margin, 0);
    EXPECT_EQ(describe(page_layout), describe(layout(1, 80, 0, 1, 0, 80)));
    for (int length = 67; length >= 5; --length)
        EXPECT_EQ(after[length].top_margin, 3) << "page length " << length;
}

TEST(LayoutKeyRules, QuitEndsTheProgramWithStatusZero)
{
    for (int key : {'Q', 'q'}) {
        page_layout = defaults;
        console_set_cursor(CursorShape::hidden);
        ScreenImage full;
        full.fill(Cell{'X', 0x1F});
        console_put_image(full);
        console_goto(40, 12);
        int beeps_before = speaker_beeps();
        ::testing::internal::CaptureStdout();
        try {
            apply_layout_key(key);  // the rule itself changes nothing
            EXPECT_TRUE(same(page_layout, defaults));
            // The form hands the choice back; the run then quits.
            console_push_keys(std::string(1, static_cast<char>(key)));
            if (edit_layout() == LayoutChoice::quit)
                quit_run("EXITING BIFOLA\n");
            ADD_FAILURE() << "key " << char(key) << " returned";
        } catch (const ProgramExit& exit) {
            EXPECT_EQ(exit.status, 0);
        }
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), "EXITING BIFOLA\n");
        EXPECT_EQ(console_cursor_shape(), CursorShape::normal);
        EXPECT_EQ(console_cursor_column(), 1);
        EXPECT_EQ(console_cursor_row(), 1);
        for (const Cell& cell : console_screen())
            ASSERT_EQ(cell.character, ' ');
        EXPECT_EQ(speaker_beeps(), beeps_before);
        EXPECT_TRUE(same(page_layout, defaults));
    }
}

// The keys bounded by the longest line, on documents whose longest line is
// 60 letters of two bytes (121 bytes with its line feed): in UTF-8 the
// text may narrow to 61 columns and the page with it; in Latin-1, where
// the same line is 61 bytes, just as far; with an invalid byte after the
// UTF-8 letters the document counts bytes, and each "d" pushes the text end
// one column further out instead.
struct MeasuredCase {
    const char* what;
    std::string line;
    int longest;
    int text_end_column;  // after "d" and "a" pressed 30 times each
    int page_width;
};
void PrintTo(const MeasuredCase& c, std::ostream* out) { *out << c.what; }

class KeysOnAMeasuredDocument : public RunFixture,
                                public ::testing::WithParamInterface<MeasuredCase> {};

TEST_P(KeysOnAMeasuredDocument, StopAtTheLongestLine)
{
    const MeasuredCase& c = GetParam();
    open_document("corto\n" + c.line + "\nfin\n");
    ASSERT_TRUE(measure_document());
    EXPECT_EQ(longest_line, c.longest);
    for (int i = 0; i < 30; ++i)
        apply_layout_key('d');
    EXPECT_EQ(page_layout.text_end_column, c.text_end_column);
    for (int i = 0; i < 30; ++i)
        apply_layout_key('a');
    EXPECT_EQ(page_layout.page_width, c.page_width);
}

INSTANTIATE_TEST_SUITE_P(
    Documents, KeysOnAMeasuredDocument,
    ::testing::Values(MeasuredCase{"utf8", repeat("\xC3\xB1", 60), 61, 61, 61},
                      MeasuredCase{"latin_1", repeat("\xF1", 60), 61, 61, 61},
                      MeasuredCase{"utf8_with_an_invalid_byte", repeat("\xC3\xB1", 60) + "\xFF",
                                   122, 110, 80}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
