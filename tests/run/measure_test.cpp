// The measuring pass and the name the layout form shows.
#include <gtest/gtest.h>

#include "run/measure.h"
#include "run/run_state.h"
#include "support/run_fixture.h"

namespace {

struct MeasureCase {
    const char* what;
    // A std::string and not a C string, since one case holds NUL bytes.
    std::string text;
    int longest;
};

class Measure : public RunFixture, public ::testing::WithParamInterface<MeasureCase> {};

TEST_P(Measure, FindsTheLongestPiece)
{
    open_document(GetParam().text);
    ASSERT_TRUE(measure_document());
    EXPECT_EQ(longest_line, GetParam().longest);
    // The document is back at its first byte.
    EXPECT_EQ(document.get(), GetParam().text.empty() ? dos_eof : GetParam().text[0]);
}

// The line feed counts as part of its line, a carriage return does not: 80 letters and a feed give
// 81, abc with both gives 4. A line of 450 is measured in pieces and reports 199, and what follows
// a Ctrl-Z adds nothing, so the 300 letters after it leave 3. The NUL case passes its length, as a
// C string would end at its first byte.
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

struct NameCase {
    const char* path;
    const char* name;
};

class DocumentName : public ::testing::TestWithParam<NameCase> {};

TEST_P(DocumentName, IsWhatFollowsTheLastSlash)
{
    EXPECT_EQ(name_of_document(GetParam().path), GetParam().name);
}

// Just the forward slash separates: a DOS path keeps its backslashes whole, and a path that ends
// in a slash has an empty name.
INSTANTIATE_TEST_SUITE_P(Paths, DocumentName,
                         ::testing::Values(NameCase{"/home/ana/cartas/a.txt", "a.txt"},
                                           NameCase{"NOTA.TXT", "NOTA.TXT"},
                                           NameCase{"docs/", ""},
                                           NameCase{"C:\\DOCS\\A.TXT", "C:\\DOCS\\A.TXT"},
                                           NameCase{"./un nombre bastante largo.txt",
                                                    "un nombre bastante largo.txt"}));

}  // namespace
