// The plan from below: which jobs, which pages in which order, for one
// side, fronts and backs, more fronts than backs with the backs reversed,
// and a file of the sheets in sheet order. And the run asks the printer
// for its destination once, however many sides it prints.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "pagination/split_document.h"
#include "plan_notation.h"
#include "print_checks.h"
#include "printing/print_plan.h"
#include "program/run_program.h"

namespace {

struct PlanCase {
    const char* what;
    int fronts, backs;
    bool reverse_backs;
    bool sheet_order;
    std::vector<std::string> titles;
    std::vector<std::string> pages;  // one entry a job
};

// Shown by its name when a case fails.
void PrintTo(const PlanCase& c, std::ostream* out) { *out << c.what; }

class Plans : public ::testing::TestWithParam<PlanCase> {};

TEST_P(Plans, ListTheJobsAndTheirPagesInOrder)
{
    const PlanCase& c = GetParam();
    PlanRequest request{"carta.txt", JobFormat::pdf, c.reverse_backs, c.sheet_order, 72};
    PrintPlan plan = plan_print(index_of(c.fronts, c.backs), request);
    ASSERT_EQ(plan.jobs.size(), c.pages.size());
    for (std::size_t job = 0; job < plan.jobs.size(); ++job) {
        EXPECT_EQ(plan.jobs[job].title, c.titles[job]);
        EXPECT_EQ(plan.jobs[job].format, JobFormat::pdf);
        EXPECT_EQ(pages_of(plan.jobs[job]), c.pages[job]) << "job " << job;
    }
    // The blank page is not counted.
    EXPECT_EQ(planned_lines(plan), 72 * (c.fronts + c.backs));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Plans,
    ::testing::Values(
        PlanCase{"OneSideOnly", 1, 0, false, false, {"carta.txt (faz 1)"}, {"F1"}},
        PlanCase{"OneSideOnlyReversed", 1, 0, true, false, {"carta.txt (faz 1)"}, {"F1"}},
        PlanCase{"FrontsAndBacks", 3, 3, false, false, {"carta.txt (faz 1)", "carta.txt (faz 2)"},
                 {"F1 F2 F3", "B1 B2 B3"}},
        PlanCase{"OneFrontMore", 3, 2, false, false, {"carta.txt (faz 1)", "carta.txt (faz 2)"},
                 {"F1 F2 F3", "B1 B2"}},
        PlanCase{"ReversedAsMany", 2, 2, true, false, {"carta.txt (faz 1)", "carta.txt (faz 2)"},
                 {"F1 F2", "B2 B1"}},
        PlanCase{"ReversedOneFrontMore", 4, 3, true, false, {"carta.txt (faz 1)", "carta.txt (faz 2)"},
                 {"F1 F2 F3 F4", "-72 B3 B2 B1"}},
        PlanCase{"SheetOrder", 3, 3, false, true, {""}, {"F1 B1 F2 B2 F3 B3"}},
        PlanCase{"SheetOrderOneFrontMore", 3, 2, false, true, {""}, {"F1 B1 F2 B2 F3"}},
        PlanCase{"SheetOrderIgnoresReverse", 2, 1, true, true, {""}, {"F1 B1 F2"}}),
    [](const auto& info) { return std::string(info.param.what); });

struct DestinationCase {
    const char* what;
    int document_lines;
    std::size_t jobs;
};

// Shown by its name when a case fails.
void PrintTo(const DestinationCase& c, std::ostream* out) { *out << c.what; }

class DestinationOfTheRun : public PrinterRun, public ::testing::WithParamInterface<DestinationCase> {};

TEST_P(DestinationOfTheRun, IsAskedForOnceAndKept)
{
    open_document(numbered_lines(GetParam().document_lines));
    split_document();
    printer->destination = "oficina";
    ASSERT_EQ(run_stage(print_and_finish), 0) << out;
    EXPECT_EQ(printer->jobs.size(), GetParam().jobs);
    EXPECT_EQ(printer->destination_asks, 1);
    EXPECT_EQ(run_setup.destination, "oficina");
}

INSTANTIATE_TEST_SUITE_P(Sides, DestinationOfTheRun,
                         ::testing::Values(DestinationCase{"OneSide", 10, 1},
                                           DestinationCase{"BothSides", 150, 2}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
