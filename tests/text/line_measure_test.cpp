// The longest line in bytes and in UTF-8 characters, however the text is
// cut into pieces.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "support/run_fixture.h"
#include "text/line_measure.h"

namespace {

// Checks LineMeasure by feeding it text in pieces of many sizes and comparing its two maxima,
// bytes and characters, with known answers. A fixed table gives hand-counted cases, one test adds
// bytes that are not characters, and a random test keeps its own count while it builds the text.
// Throughout, a line feed counts as one in both, a carriage return as nothing, and neither maximum
// passes the cap.
struct Longest {
    int bytes;
    int characters;
};

// piece must not be zero, or the loop would never advance. Empty text is never fed at all, so it
// reads the maxima of a fresh LineMeasure.
Longest measure(std::string_view text, std::size_t piece, int cap = 199)
{
    LineMeasure lines(cap);
    for (std::size_t at = 0; at < text.size(); at += piece)
        lines.feed(text.substr(at, piece));
    return {lines.longest_bytes(), lines.longest_characters()};
}

struct MeasureCase {
    const char* what;
    std::string text;
    // The two maxima may come from different lines: 50 two-byte letters and a feed give 101 bytes,
    // 70 ASCII letters and a feed give 71 characters.
    Longest longest;
};
// googletest calls this to show the parameter by its name instead of dumping its bytes.
void PrintTo(const MeasureCase& c, std::ostream* out) { *out << c.what; }

const MeasureCase measure_cases[] = {
    {"empty", "", {0, 0}},
    {"line_feed_counts", "abc\n", {4, 4}},
    {"last_line_without_feed", "ab\ncdefg", {5, 5}},
    {"carriage_returns_do_not_count", "ab\r\r\ncd\r\n", {3, 3}},
    {"two_byte_letters", repeat("\xC3\xB1", 60) + "\n", {121, 61}},
    {"three_and_four_byte", "\xE2\x82\xAC\xF0\x9D\x84\x9E\n", {8, 3}},
    {"longest_in_bytes_is_not_longest_in_characters",
     repeat("\xC3\xB1", 50) + "\n" + std::string(70, 'a') + "\n", {101, 71}},
    {"long_lines_after_short_ones_of_many_bytes",
     repeat(repeat("\xE2\x82\xAC", 20) + "\n", 10) + std::string(40, 'b') + "\n", {61, 41}},
    {"cut_at_the_cap", std::string(450, 'd') + "\n", {199, 199}},
    {"characters_cut_at_the_cap", repeat("\xC3\xB1", 300) + "\n", {199, 199}},
    {"bytes_at_the_cap_characters_not", repeat("\xC3\xB1", 150) + "\n", {199, 151}},
    {"many_short_lines_then_a_longer", repeat("abc\n", 100) + std::string(90, 'x') + "\n" +
                                           repeat("ab\n", 100), {91, 91}},
};

class LineMeasureCases : public ::testing::TestWithParam<MeasureCase> {};

TEST_P(LineMeasureCases, GiveTheLongestLineInEitherCount)
{
    const MeasureCase& c = GetParam();
    // The extra one keeps the step above zero for the empty case and still feeds any other text
    // whole.
    for (std::size_t piece : {c.text.size() + 1, std::size_t{1}, std::size_t{7}, std::size_t{64},
                              std::size_t{65}}) {
        Longest got = measure(c.text, piece);
        EXPECT_EQ(got.bytes, c.longest.bytes) << "pieces of " << piece;
        EXPECT_EQ(got.characters, c.longest.characters) << "pieces of " << piece;
    }
}

// The names become test names, so each must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Texts, LineMeasureCases, ::testing::ValuesIn(measure_cases),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(LineMeasure, BytesOnlyAddToTheFirstLineInBytes)
{
    LineMeasure lines(199);
    // The 3 bytes join "abcd" and its feed: 8 bytes but still 5 characters.
    lines.add_bytes_only(3);
    lines.feed("abcd\nab\n");
    EXPECT_EQ(lines.longest_bytes(), 8);
    EXPECT_EQ(lines.longest_characters(), 5);
}

// Random lines of one-, two- and three-byte characters with carriage
// returns among them, in random pieces, against counting line by line.
TEST(LineMeasure, AgreesWithCountingLineByLine)
{
    std::mt19937 random(5);
    const std::string letters[] = {"a", " ", "\r", "\xC3\xB1", "\xE2\x82\xAC"};
    for (int round = 0; round < 300; ++round) {
        std::string text;
        Longest expected{0, 0};
        const int cap = round % 2 ? 199 : 60;
        auto lines = random() % 40;
        for (unsigned long l = 0; l < lines; ++l) {
            // Every seventh line can reach 249 letters, the others 69.
            auto length = random() % (l % 7 == 0 ? 250 : 70);
            int bytes = 1, characters = 1;  // the line feed
            for (unsigned long i = 0; i < length; ++i) {
                const std::string& letter = letters[random() % std::size(letters)];
                text += letter;
                if (letter != "\r") {
                    bytes += static_cast<int>(letter.size());
                    ++characters;
                }
            }
            text += '\n';
            expected.bytes = std::max(expected.bytes, std::min(bytes, cap));
            expected.characters = std::max(expected.characters, std::min(characters, cap));
        }
        LineMeasure measured(cap);
        for (std::size_t at = 0; at < text.size();) {
            // A piece can be zero, which feeds an empty view and draws again; one past the end is
            // shortened by substr.
            std::size_t piece = random() % 300;
            measured.feed(std::string_view(text).substr(at, piece));
            at += piece;
        }
        ASSERT_EQ(measured.longest_bytes(), expected.bytes) << round;
        ASSERT_EQ(measured.longest_characters(), expected.characters) << round;
    }
}

}  // namespace
