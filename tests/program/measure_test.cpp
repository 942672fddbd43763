// The measuring pass and the name the layout form shows.
#include <gtest/gtest.h>

#include "program/measure.h"
#include "run/run_state.h"
#include "support/run_fixture.h"

namespace {

// Checks measure_document on small texts, and name_of_document on paths alone. Each measuring case
// opens its text through the fixture, runs the pass, then reads the run state it leaves: the
// longest piece, whether the text counts as UTF-8, and a document that can be read again from its
// start. The text must be opened before the pass.
struct MeasureCase {
    const char* what;
    std::string text;
    // Counts the line feed too: 80 letters and a feed give 81, while 90 letters with no feed give
    // 90. No piece is longer than 199, so 450 letters and a feed also give 199.
    int longest;
};
void PrintTo(const MeasureCase& c, std::ostream* out) { *out << c.what; }

// RunFixture already brings the test base class, so only the parameter interface is added;
// TestWithParam would bring that base in a second time.
class Measure : public RunFixture, public ::testing::WithParamInterface<MeasureCase> {};

TEST_P(Measure, FindsTheLongestPiece)
{
    open_document(GetParam().text);
    ASSERT_TRUE(measure_document());
    EXPECT_EQ(longest_line, GetParam().longest);
    // The document is back at its first byte.
    EXPECT_EQ(document.get(), GetParam().text.empty() ? dos_eof : GetParam().text[0]);
}

// The NUL case passes its length, 4, because a string built from the bare literal would stop at
// the first NUL. After Ctrl-Z nothing is measured: "ab" and its feed give 3, whatever the 300
// letters behind it.
INSTANTIATE_TEST_SUITE_P(
    Documents, Measure,
    ::testing::Values(MeasureCase{"line_of_80", std::string(80, 'a') + "\nb\n", 81},
                      MeasureCase{"last_line_without_feed", "ab\n" + std::string(90, 'c'), 90},
                      MeasureCase{"line_of_450_in_pieces", std::string(450, 'd') + "\n", 199},
                      MeasureCase{"empty", "", 0},
                      MeasureCase{"carriage_returns_not_counted", "abc\r\n", 4},
                      MeasureCase{"ends_at_ctrl_z", "ab\n\x1A" + std::string(300, 'e'), 3},
                      MeasureCase{"nul_counts", std::string("\0\0\0\n", 4), 4}),
    [](const auto& info) { return std::string(info.param.what); });

const std::string enye = "\xC3\xB1";  // ñ in UTF-8

struct CodingCase {
    const char* what;
    std::string text;
    // False for plain ASCII as well as for invalid text; both are counted in bytes.
    bool utf8;
    int longest;
};
void PrintTo(const CodingCase& c, std::ostream* out) { *out << c.what; }

class MeasureCoding : public RunFixture, public ::testing::WithParamInterface<CodingCase> {};

TEST_P(MeasureCoding, CountsCharactersOnlyInValidUtf8)
{
    open_document(GetParam().text);
    ASSERT_TRUE(measure_document());
    EXPECT_EQ(document_utf8, GetParam().utf8);
    EXPECT_EQ(longest_line, GetParam().longest);
    // Rewound to the first byte, a byte-order mark included.
    EXPECT_EQ(document.get(), GetParam().text.empty() ? dos_eof
                                                      : static_cast<unsigned char>(GetParam().text[0]));
}

// One bad byte turns the whole text to byte counting, and the byte-order mark then counts as well:
// 3 + 2 + 1 + the feed = 7. Some literals are split after \xBF because a following a, b or c would
// be read as more hex digits. The case across blocks fills all but one byte of a read, so the
// character's first byte ends one block and its second starts the next.
INSTANTIATE_TEST_SUITE_P(
    Documents, MeasureCoding,
    ::testing::Values(
        CodingCase{"ascii_counts_bytes", "abc\n", false, 4},
        CodingCase{"utf8_counts_characters", "a" + repeat(enye, 100) + "\n", true, 102},
        CodingCase{"three_and_four_byte_characters",
                   repeat("\xE2\x82\xAC", 30) + "\n" + repeat("\xF0\x9D\x84\x9E", 40) + "\n", true, 41},
        CodingCase{"characters_in_pieces_of_199", repeat(enye, 450) + "\n", true, 199},
        CodingCase{"byte_order_mark_is_no_character", "\xEF\xBB\xBF" "abc\nab\n", true, 4},
        CodingCase{"byte_order_mark_then_letters", "\xEF\xBB\xBF" + repeat(enye, 10) + "\n", true, 11},
        CodingCase{"invalid_at_the_very_end_counts_bytes",
                   repeat(enye, 100) + "\n\xC3", false, 199},
        CodingCase{"invalid_after_a_byte_order_mark_counts_its_bytes",
                   "\xEF\xBB\xBF" "ab\xFF\n", false, 7},
        CodingCase{"latin_1_counts_bytes", "ni\xF1o\n", false, 5},
        CodingCase{"code_page_437_counts_bytes", "ni\xA4o \xB3\n", false, 7},
        CodingCase{"carriage_return_inside_a_character_is_dropped",
                   "ni\xC3\r\xB1o\r\n", true, 5},
        CodingCase{"carriage_return_inside_a_character_across_blocks",
                   std::string(dos_read_size - 1, 'a') + "\xC3\r\xB1\n", true, 199},
        CodingCase{"invalid_after_ctrl_z_is_not_read", enye + "\n\x1A\xFF", true, 2}),
    [](const auto& info) { return std::string(info.param.what); });

struct NameCase {
    const char* path;
    const char* name;
};
void PrintTo(const NameCase& c, std::ostream* out) { *out << '"' << c.path << '"'; }

class DocumentName : public ::testing::TestWithParam<NameCase> {};

TEST_P(DocumentName, IsWhatFollowsTheLastSlash)
{
    EXPECT_EQ(name_of_document(GetParam().path), GetParam().name);
}

// Only "/" separates: a path ending in it has an empty name, and one with backslashes is kept
// whole.
INSTANTIATE_TEST_SUITE_P(Paths, DocumentName,
                         ::testing::Values(NameCase{"/home/ana/cartas/a.txt", "a.txt"},
                                           NameCase{"NOTA.TXT", "NOTA.TXT"},
                                           NameCase{"docs/", ""},
                                           NameCase{"C:\\DOCS\\A.TXT", "C:\\DOCS\\A.TXT"},
                                           NameCase{"./un nombre bastante largo.txt",
                                                    "un nombre bastante largo.txt"}),
                         [](const auto& info) { return case_name(info.param.path); });

}  // namespace
