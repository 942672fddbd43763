// The plan's choice of sheets from below (--sheets): the fronts and backs
// of those sheets only, the backs last to first within the range with a
// blank one when the range's fronts outnumber its backs, no backs' job when
// the range has no back, the sheet order for a file; and which ranges the
// document has. (The ticket each job opens with is read back from the
// printer: side_tickets_e2e_test.cpp.)
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "plan_notation.h"
#include "printing/print_plan.h"

namespace {

struct RangeCase {
    const char* what;
    int fronts, backs;  // the document's
    SheetRange sheets;
    bool reverse_backs;
    bool sheet_order;
    std::vector<std::string> pages;  // one entry a job
    int planned_backs;
};
void PrintTo(const RangeCase& c, std::ostream* out) { *out << c.what; }

class SheetRanges : public ::testing::TestWithParam<RangeCase> {};

TEST_P(SheetRanges, PlanThoseSheetsOnly)
{
    const RangeCase& c = GetParam();
    PlanRequest request{"carta.txt", JobFormat::pdf, c.reverse_backs, c.sheet_order, 72};
    ASSERT_TRUE(sheets_within(index_of(c.fronts, c.backs), c.sheets, false));
    PrintPlan plan = plan_print(index_of(c.fronts, c.backs), request, {.sheets = c.sheets});
    std::vector<std::string> pages;
    for (const PlannedJob& job : plan.jobs)
        pages.push_back(pages_of(job));
    EXPECT_EQ(pages, c.pages);
    // What the progress counts: the range's pages (a blank one counts for
    // nothing) and its backs.
    int page_count = 0;
    for (const std::string& job : c.pages)
        for (char source : {'F', 'B'})
            page_count += static_cast<int>(std::count(job.begin(), job.end(), source));
    EXPECT_EQ(planned_lines(plan), 72 * page_count);
    EXPECT_EQ(planned_backs(plan), c.planned_backs);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SheetRanges,
    ::testing::Values(
        RangeCase{"Middle", 5, 5, {2, 3}, false, false, {"F2 F3", "B2 B3"}, 2},
        RangeCase{"MiddleReversed", 5, 5, {2, 3}, true, false, {"F2 F3", "B3 B2"}, 2},
        RangeCase{"OneSheet", 3, 3, {2, 2}, true, false, {"F2", "B2"}, 1},
        RangeCase{"EverySheetByNumber", 3, 2, {1, 3}, true, false, {"F1 F2 F3", "-72 B2 B1"}, 2},
        RangeCase{"LastSheetHasNoBack", 3, 2, {3, 3}, false, false, {"F3"}, 0},
        RangeCase{"LastSheetHasNoBackReversed", 3, 2, {3, 3}, true, false, {"F3"}, 0},
        RangeCase{"EndsWithTheSheetWithoutBack", 3, 2, {2, 3}, false, false, {"F2 F3", "B2"}, 1},
        RangeCase{"BlankBackWithinTheRange", 3, 2, {2, 3}, true, false, {"F2 F3", "-72 B2"}, 1},
        // The document's fronts outnumber its backs, the range's do not.
        RangeCase{"NoBlankWhereTheRangeHasEveryBack", 3, 2, {1, 2}, true, false, {"F1 F2", "B2 B1"}, 2},
        RangeCase{"SheetOrder", 3, 2, {2, 3}, false, true, {"F2 B2 F3"}, 1},
        RangeCase{"SheetOrderOneSheet", 5, 5, {4, 4}, true, true, {"F4 B4"}, 1}),
    [](const auto& info) { return std::string(info.param.what); });

struct WithinCase {
    int fronts;
    SheetRange sheets;
    bool within;
};

TEST(SheetRanges, WithinTheDocumentOnlyWhenItHasEverySheetOfThem)
{
    const std::vector<WithinCase> cases{
        {3, {}, true},       {3, {1, 3}, true},  {3, {3, 3}, true}, {1, {1, 1}, true},
        {3, {3, 4}, false},  {3, {4, 4}, false}, {1, {2, 2}, false}, {3, {2, 1}, false},
    };
    for (const WithinCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.fronts) + " sheets, " + sheet_range_text(c.sheets));
        EXPECT_EQ(document_sheets(index_of(c.fronts, c.fronts - 1), false), c.fronts);
        EXPECT_EQ(sheets_within(index_of(c.fronts, c.fronts - 1), c.sheets, false), c.within);
    }
}

}  // namespace
