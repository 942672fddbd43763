// The split of UTF-8 documents, columns in characters, against the page
// files they must give; documents of bytes keep their cut in bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pagination/split_document.h"
#include "program/measure.h"
#include "run/run_state.h"
#include "support/run_fixture.h"

namespace {

const std::string enye = "\xC3\xB1";        // ñ, two bytes
const std::string euro = "\xE2\x82\xAC";    // €, three bytes
const std::string clef = "\xF0\x9D\x84\x9E";  // 𝄞, four bytes
const std::string bom = "\xEF\xBB\xBF";

// A front page file of one page on the default layout: 3 empty lines, the
// text lines (then empty ones up to 66) and 3 empty lines, each with CR LF.
std::string one_page(const std::vector<std::string>& text_lines)
{
    std::string page = "\r\n\r\n\r\n";
    for (std::size_t t = 0; t < 66; ++t)
        page += (t < text_lines.size() ? text_lines[t] : "") + "\r\n";
    return page + "\r\n\r\n\r\n";
}

struct SplitCase {
    const char* what;
    std::string document;
    std::vector<std::string> text_lines;
    std::vector<std::string> back_lines = {};  // none: the back page file is empty
};
void PrintTo(const SplitCase& c, std::ostream* out) { *out << c.what; }

class Utf8Split : public RunFixture, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(Utf8Split, GivesThePageFile)
{
    const SplitCase& c = GetParam();
    open_document(c.document);
    ASSERT_TRUE(measure_document());
    split_document();
    EXPECT_EQ(read_file(path("bifola.up")), one_page(c.text_lines));
    EXPECT_EQ(read_file(path("bifola.dwn")), c.back_lines.empty() ? "" : one_page(c.back_lines));
}

INSTANTIATE_TEST_SUITE_P(
    Documents, Utf8Split,
    ::testing::Values(
        SplitCase{"79_two_byte_letters", repeat(enye, 79) + "\nB\n", {repeat(enye, 79), "B"}},
        // A full line: its line feed starts the next text line, left empty.
        SplitCase{"80_two_byte_letters", repeat(enye, 80) + "\nB\n", {repeat(enye, 80), "", "B"}},
        SplitCase{"81_two_byte_letters", repeat(enye, 81) + "\nB\n",
                  {repeat(enye, 80), enye, "B"}},
        SplitCase{"a_then_a_hundred_enyes", "a" + repeat(enye, 100) + "\n",
                  {"a" + repeat(enye, 79), repeat(enye, 21)}},
        SplitCase{"three_byte_characters", repeat(euro, 170) + "\n",
                  {repeat(euro, 80), repeat(euro, 80), repeat(euro, 10)}},
        SplitCase{"four_byte_characters", "x" + repeat(clef, 80) + "\r\n",
                  {"x" + repeat(clef, 79), clef}},
        SplitCase{"full_line_at_the_end_of_the_document", repeat(enye, 80),
                  {repeat(enye, 80), ""}},
        SplitCase{"carriage_returns_dropped_inside_a_character",
                  repeat(enye, 79) + "\xC3\r\xB1" "z\r\n", {repeat(enye, 80), "z"}},
        SplitCase{"form_feed_after_letters", enye + "\f" + euro, {enye}, {euro}},
        SplitCase{"byte_order_mark_neither_written_nor_counted", bom + repeat(enye, 81) + "\n",
                  {repeat(enye, 80), enye}},
        // Bytes, as ever: cut after 80 bytes, inside a character if need be.
        SplitCase{"invalid_at_the_very_end_cuts_bytes", "a" + repeat(enye, 100) + "\n\xC3",
                  {"a" + repeat(enye, 39) + "\xC3", "\xB1" + repeat(enye, 39) + "\xC3",
                   "\xB1" + repeat(enye, 20), "\xC3"}},
        SplitCase{"byte_order_mark_of_a_document_of_bytes_is_kept", bom + "\xFF\n",
                  {bom + "\xFF"}},
        SplitCase{"latin_1", repeat("\xF1", 81) + "\n", {repeat("\xF1", 80), "\xF1"}},
        SplitCase{"code_page_437", repeat("\xA4\xB3", 41) + "\n",
                  {repeat("\xA4\xB3", 40), "\xA4\xB3"}}),
    [](const auto& info) { return std::string(info.param.what); });

// Lines of letters of every length across the blocks of reading and writing:
// every text line holds whole characters, at most 80, and the page files
// hold the document's text.
TEST_F(RunFixture, Utf8DocumentLargerThanABlockKeepsEveryCharacterWhole)
{
    std::string document, expected_text;
    const std::string letters[] = {"a", enye, euro, clef};
    for (int line = 0; document.size() < 3 * dos_block_size; ++line) {
        std::string text;
        for (int i = 0; i < line % 190; ++i)
            text += letters[(line + i) % 4];
        document += text + "\n";
        expected_text += text;
    }
    open_document(document);
    ASSERT_TRUE(measure_document());
    ASSERT_TRUE(document_utf8);
    split_document();

    std::string text;
    for (const std::string& file : {read_file(path("bifola.up")), read_file(path("bifola.dwn"))}) {
        for (const std::string& line : dos_lines(file)) {
            std::size_t characters = 0;
            for (char c : line)
                characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
            ASSERT_LE(characters, 80u);
            ASSERT_TRUE(line.empty() || (static_cast<unsigned char>(line[0]) & 0xC0) != 0x80);
        }
    }
    // Page by page, front and back in turn, the text lines give the text.
    std::vector<std::string> front = dos_lines(read_file(path("bifola.up")));
    std::vector<std::string> back = dos_lines(read_file(path("bifola.dwn")));
    for (std::size_t page = 0; page * 72 < front.size(); ++page)
        for (const auto* side : {&front, &back})
            for (std::size_t t = 3; t < 69 && page * 72 + t < side->size(); ++t)
                text += (*side)[page * 72 + t];
    EXPECT_TRUE(text == expected_text);  // too long to print
}

}  // namespace
