// The imposition from below: which pages each sheet of a booklet carries,
// as a table worked out by hand from the folded sheets. 0 is a blank page.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "run/booklet_imposition.h"

namespace {

struct ImpositionCase {
    const char* name;
    int pages;
    int signature_sheets;
    // Each sheet: front left, front right, back left, back right.
    std::vector<BookletSheet> sheets;
};
void PrintTo(const ImpositionCase& c, std::ostream* out) { *out << c.name; }

class Imposition : public testing::TestWithParam<ImpositionCase> {};

TEST_P(Imposition, PutsEveryPageWhereTheFoldedStackReadsInOrder)
{
    const ImpositionCase& c = GetParam();
    EXPECT_EQ(impose_booklet(c.pages, c.signature_sheets), c.sheets);
}

// The header's sheet numbers: each page found on the sheet of the table
// that carries it.
TEST_P(Imposition, FindsTheSheetEachPageLandsOn)
{
    const ImpositionCase& c = GetParam();
    for (std::size_t k = 0; k < c.sheets.size(); ++k) {
        const BookletSheet& sheet = c.sheets[k];
        for (int page : {sheet.front.left, sheet.front.right, sheet.back.left, sheet.back.right}) {
            if (page == 0)
                continue;
            EXPECT_EQ(booklet_sheet_of_page(c.pages, c.signature_sheets, page), static_cast<int>(k) + 1)
                << "page " << page;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Imposition,
    testing::Values(
        ImpositionCase{"NoPages", 0, 0, {}},
        ImpositionCase{"OnePage", 1, 0, {{{0, 1}, {0, 0}}}},
        ImpositionCase{"TwoPages", 2, 0, {{{0, 1}, {2, 0}}}},
        ImpositionCase{"ThreePages", 3, 0, {{{0, 1}, {2, 3}}}},
        ImpositionCase{"FourPages", 4, 0, {{{4, 1}, {2, 3}}}},
        ImpositionCase{"EightPages", 8, 0, {{{8, 1}, {2, 7}}, {{6, 3}, {4, 5}}}},
        ImpositionCase{"NinePages", 9, 0, {{{0, 1}, {2, 0}}, {{0, 3}, {4, 9}}, {{8, 5}, {6, 7}}}},
        ImpositionCase{"TwelvePages", 12, 0, {{{12, 1}, {2, 11}}, {{10, 3}, {4, 9}}, {{8, 5}, {6, 7}}}},
        // Signatures of 2 sheets, 8 pages each; the last holds what is left.
        ImpositionCase{"TwentyPagesInTwos",
                       20,
                       2,
                       {{{8, 1}, {2, 7}},
                        {{6, 3}, {4, 5}},
                        {{16, 9}, {10, 15}},
                        {{14, 11}, {12, 13}},
                        {{20, 17}, {18, 19}}}},
        // The last signature padded on its own: pages 9 and 10 of 12.
        ImpositionCase{"TenPagesInTwos",
                       10,
                       2,
                       {{{8, 1}, {2, 7}}, {{6, 3}, {4, 5}}, {{0, 9}, {10, 0}}}},
        // One sheet a signature: every sheet folded on its own.
        ImpositionCase{"SixPagesInOnes", 6, 1, {{{4, 1}, {2, 3}}, {{8 - 8, 5}, {6, 0}}}},
        // A signature larger than the document is one signature.
        ImpositionCase{"FivePagesInTens", 5, 10, {{{0, 1}, {2, 0}}, {{0, 3}, {4, 5}}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
