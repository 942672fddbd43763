// The UTF-8 check: valid and invalid sequences wherever the pieces it is fed
// are cut, by both of its ways of reading.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "text/utf8_check.h"

namespace {

struct CheckCase {
    const char* what;
    std::string text;
    bool valid;
};
void PrintTo(const CheckCase& c, std::ostream* out) { *out << c.what; }

const CheckCase check_cases[] = {
    {"empty", "", true},
    {"ascii", "abc\tdef\n", true},
    {"two_byte", "a\xC3\xB1o", true},
    {"three_byte", "\xE2\x82\xAC", true},
    {"four_byte", "\xF0\x9D\x84\x9E", true},
    {"lowest_of_each_length", "\xC2\x80\xE0\xA0\x80\xF0\x90\x80\x80", true},
    {"highest_of_each_length", "\x7F\xDF\xBF\xEF\xBF\xBF\xF4\x8F\xBF\xBF", true},
    {"around_the_surrogates", "\xED\x9F\xBF\xEE\x80\x80", true},
    {"byte_order_mark", "\xEF\xBB\xBF" "a", true},
    {"lone_continuation", "a\x80", false},
    {"continuation_after_a_whole_character", "\xC3\xB1\xB1", false},
    {"lead_then_ascii", "\xC3" "a", false},
    {"lead_at_the_very_end", "abc\xC3", false},
    {"three_byte_cut_at_the_end", "\xE2\x82", false},
    {"four_byte_cut_at_the_end", "\xF0\x9D\x84", false},
    {"overlong_two_byte_C0", "\xC0\x80", false},
    {"overlong_two_byte_C1", "\xC1\xBF", false},
    {"overlong_three_byte", "\xE0\x9F\xBF", false},
    {"overlong_four_byte", "\xF0\x8F\xBF\xBF", false},
    {"surrogate_first", "\xED\xA0\x80", false},
    {"surrogate_last", "\xED\xBF\xBF", false},
    {"above_10FFFF", "\xF4\x90\x80\x80", false},
    {"lead_F5", "\xF5\x80\x80\x80", false},
    {"byte_FF", "\xFF", false},
    {"latin_1", "ni\xF1o", false},
    {"code_page_437", "ni\xA4o", false},
    {"four_byte_lead_then_two_byte", "\xF0\xC3\xB1", false},
};

class Utf8CheckCases : public ::testing::TestWithParam<CheckCase> {};

bool check(std::string_view text, Utf8Engine engine, std::size_t piece)
{
    Utf8Check c(engine);
    for (std::size_t at = 0; at < text.size(); at += piece)
        c.feed(text.substr(at, piece));
    return c.valid();
}

// Each case after 0 to 70 ASCII bytes and before 20 more, so that the check
// that reads 32 bytes at a time meets it at every place of its chunks, fed
// whole, in two pieces cut at every byte, and a byte at a time.
TEST_P(Utf8CheckCases, GiveTheSameAnswerWhereverCut)
{
    const CheckCase& c = GetParam();
    for (Utf8Engine engine : {Utf8Engine::best, Utf8Engine::bytewise}) {
        for (std::size_t before = 0; before <= 70; ++before) {
            std::string text = std::string(before, 'x') + c.text + std::string(20, 'y');
            // An ASCII tail closes no open character, so validity is the case's.
            EXPECT_EQ(check(text, engine, text.size()), c.valid) << before;
            EXPECT_EQ(check(text, engine, 1), c.valid) << before;
            for (std::size_t cut = 1; cut < text.size(); ++cut) {
                Utf8Check two(engine);
                two.feed(std::string_view(text).substr(0, cut));
                two.feed(std::string_view(text).substr(cut));
                ASSERT_EQ(two.valid(), c.valid) << "after " << before << ", cut at " << cut;
            }
        }
        // At the very end of the text too.
        EXPECT_EQ(check(std::string(65, 'z') + c.text, engine, 7), c.valid);
    }
}

INSTANTIATE_TEST_SUITE_P(Sequences, Utf8CheckCases, ::testing::ValuesIn(check_cases),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(Utf8Check, TellsTextWithAByteAbove0x7F)
{
    for (Utf8Engine engine : {Utf8Engine::best, Utf8Engine::bytewise}) {
        Utf8Check ascii(engine), accented(engine);
        ascii.feed(std::string(100, 'a'));
        accented.feed(std::string(100, 'a') + "\xC3\xB1");
        EXPECT_FALSE(ascii.non_ascii());
        EXPECT_TRUE(accented.non_ascii());
        EXPECT_TRUE(ascii.valid() && accented.valid());
    }
}

// Validity worked out another way: each character decoded to its value,
// which must fit the length it was written in and be no surrogate.
bool reference_valid(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        auto lead = static_cast<unsigned char>(text[i]);
        int length = lead < 0x80 ? 1 : lead >= 0xC0 && lead < 0xE0 ? 2 : lead >= 0xE0 && lead < 0xF0 ? 3
                   : lead >= 0xF0 && lead < 0xF8 ? 4 : 0;
        if (length == 0 || i + length > text.size())
            return false;
        char32_t value = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            auto c = static_cast<unsigned char>(text[i + k]);
            if ((c & 0xC0) != 0x80)
                return false;
            value = value << 6 | (c & 0x3F);
        }
        const char32_t lowest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (value < lowest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
            return false;
        i += static_cast<std::size_t>(length);
    }
    return true;
}

// Random texts of valid characters with now and then a random byte, fed in
// random pieces, against the reference.
TEST(Utf8Check, AgreesWithDecodingOnRandomTexts)
{
    std::mt19937 random(11);
    const std::string pieces[] = {"a", " ", "\n", "\xC3\xB1", "\xE2\x82\xAC", "\xF0\x9D\x84\x9E",
                                  "\xED\x9F\xBF", "\xF4\x8F\xBF\xBF", "\xC2\x80"};
    int invalid = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        auto length = random() % 200;
        while (text.size() < length) {
            if (random() % 150 == 0)
                text += static_cast<char>(random() % 256);
            else
                text += pieces[random() % std::size(pieces)];
        }
        bool expected = reference_valid(text);
        invalid += !expected;
        for (Utf8Engine engine : {Utf8Engine::best, Utf8Engine::bytewise}) {
            Utf8Check c(engine);
            for (std::size_t at = 0; at < text.size();) {
                std::size_t piece = random() % 40;
                c.feed(std::string_view(text).substr(at, piece));
                at += piece;
            }
            ASSERT_EQ(c.valid(), expected) << "round " << round;
        }
    }
    EXPECT_GT(invalid, 300);  // both kinds of text were tried
    EXPECT_LT(invalid, 2700);
}

}  // namespace
