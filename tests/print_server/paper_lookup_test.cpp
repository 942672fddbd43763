// Paper names as the print server knows them, in its three kinds of name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "print_server/paper_lookup.h"

namespace {

// Runs a table of paper names through paper_for_media and checks each answer against its row. A
// row with an empty pwg expects the lookup to fail; the others expect that standard name, the size
// in points and no margins.
struct Case {
    std::string name;
    std::string pwg;  // empty: unknown
    double width, length;
};

TEST(PaperLookup, NamesOfEachKindGiveTheSizeInPoints)
{
    const std::vector<Case> cases{
        {"A4", "iso_a4_210x297mm", 595.28, 841.89},
        {"a4", "iso_a4_210x297mm", 595.28, 841.89},
        {"Letter", "na_letter_8.5x11in", 612, 792},
        {"letter", "na_letter_8.5x11in", 612, 792},
        {"Legal", "na_legal_8.5x14in", 612, 1008},
        // PPD names in any case.
        {"LETTER", "na_letter_8.5x11in", 612, 792},
        {"lEgAl", "na_legal_8.5x14in", 612, 1008},
        {"EXECUTIVE", "na_executive_7.25x10.5in", 522, 756},
        {"Executive", "na_executive_7.25x10.5in", 522, 756},
        {"a5", "iso_a5_148x210mm", 419.53, 595.28},
        {"A5", "iso_a5_148x210mm", 419.53, 595.28},
        // Custom sizes: a PDF page is more than nothing and at most 200 in.
        {"custom_x_200x200in", "custom_x_200x200in", 14400, 14400},
        {"custom_x_0x0mm", "", 0, 0},
        {"custom_x_0x100mm", "", 0, 0},
        {"custom_x_201x200in", "", 0, 0},
        {"custom_x_100x201in", "", 0, 0},
        {"custom_x_100000x100000in", "", 0, 0},
        {"iso_a5_148x210mm", "iso_a5_148x210mm", 419.53, 595.28},
        {"na-letter", "na_letter_8.5x11in", 612, 792},
        {"A77", "", 0, 0},
        {"", "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each row, so a size left by an earlier name cannot satisfy this row's
        // checks.
        Paper paper;
        bool found = paper_for_media(c.name, paper);
        // Not an ASSERT, so one wrong row does not keep the rows after it from being tried.
        EXPECT_EQ(found, !c.pwg.empty());
        if (!found)
            continue;
        EXPECT_EQ(paper.name, c.pwg);
        // The table rounds to two decimals: 210 mm is 210 / 25.4 * 72 = 595.2756 points, listed as
        // 595.28, which the 0.01 allows for.
        EXPECT_NEAR(paper.width, c.width, 0.01);
        EXPECT_NEAR(paper.length, c.length, 0.01);
        EXPECT_EQ(paper.left + paper.right + paper.top + paper.bottom, 0);
    }
}

}  // namespace
