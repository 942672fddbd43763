// Backs turned end over end in the plan: every page of the backs' job, the
// blank one too, placed on its whole sheet half a turn round; the fronts
// and a file of the sheets upright.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "plan_notation.h"
#include "printing/print_plan.h"

namespace {

struct TurnCase {
    const char* name;
    int fronts, backs;
    bool reverse_backs, sheet_order;
    std::vector<std::string> jobs;
};
void PrintTo(const TurnCase& c, std::ostream* out) { *out << c.name; }

class TurnedBacks : public testing::TestWithParam<TurnCase> {};

TEST_P(TurnedBacks, AreTheBacksJobsPagesOnly)
{
    const TurnCase& c = GetParam();
    PlanRequest request{"carta.txt", JobFormat::pdf, c.reverse_backs, c.sheet_order, 72};
    request.rotate_backs = true;
    const PrintPlan plan = plan_print(index_of(c.fronts, c.backs), request);
    std::vector<std::string> jobs;
    for (const PlannedJob& job : plan.jobs)
        jobs.push_back(pages_of(job));
    EXPECT_EQ(jobs, c.jobs);
}

INSTANTIATE_TEST_SUITE_P(
    Plans, TurnedBacks,
    testing::Values(TurnCase{"FrontsAndBacks", 2, 2, false, false, {"F1 F2", "B1~ B2~"}},
                    TurnCase{"ReversedBehindABlank", 3, 2, true, false, {"F1 F2 F3", "-72~ B2~ B1~"}},
                    TurnCase{"OneSideOnly", 1, 0, false, false, {"F1"}},
                    TurnCase{"SheetOrderUpright", 2, 2, true, true, {"F1 B1 F2 B2"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
