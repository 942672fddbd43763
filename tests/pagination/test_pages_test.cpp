// The test sheets' pages in the program's own language: each line of words
// whole on a line of its own, centred on the page's 80 columns, below the
// marks, as the printer gets them.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "pagination/test_pages.h"

namespace {

std::string centred(const std::string& words)
{
    return std::string((test_page_columns - words.size()) / 2, ' ') + words;
}

struct PageCase {
    const char* name;
    int sheet;
    TestSide side;
    std::vector<std::string> words;  // the lines of words, top to bottom
};
void PrintTo(const PageCase& c, std::ostream* out) { *out << c.name; }

class TestPageWords : public testing::TestWithParam<PageCase> {};

TEST_P(TestPageWords, EachLineIsWholeAndCentredInOrder)
{
    const PageCase& c = GetParam();
    const std::vector<std::string> page = test_page(c.sheet, c.side, 72, '#');
    ASSERT_EQ(page.size(), 72u);
    // The lines that hold letters, the marks ('#') and blanks aside.
    std::vector<std::string> words;
    for (const std::string& line : page)
        if (line.find_first_not_of(" #") != std::string::npos)
            words.push_back(line);
    std::vector<std::string> expected;
    std::transform(c.words.begin(), c.words.end(), std::back_inserter(expected), centred);
    EXPECT_EQ(words, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, TestPageWords,
    testing::Values(
        PageCase{"Front1",
                 1,
                 TestSide::front,
                 {"ESTE BORDE ENTRO PRIMERO EN LA IMPRESORA", "Hoja 1 de 2, frente (front)",
                  "Cuando salgan las dos, vuelva a ponerlas en la bandeja del lado en blanco,",
                  "como lo hara siempre con BIFOLA, y siga en la pantalla."}},
        PageCase{"Back2",
                 2,
                 TestSide::back,
                 {"Hoja 2 de 2, dorso (back)", "Si salio bien, esta detras del frente 2 y derecho como el."}}),
    [](const testing::TestParamInfo<PageCase>& info) { return std::string(info.param.name); });

}  // namespace
