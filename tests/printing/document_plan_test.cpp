// The plan for a PDF document's own pages, from below: its odd pages the
// fronts' job and its even pages the backs' job, last to first behind a
// blank the size of the last front when asked and the count is odd, and
// all of them in the document's order for a file of the sheets. Every
// page is a document page, counted once in the progress.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "plan_notation.h"
#include "printing/print_plan.h"

namespace {

// The index the split makes of a document of that many pages.
PageIndex document_index(int pages)
{
    PageIndex index;
    for (int page = 0; page < pages; ++page)
        (page % 2 == 0 ? index.fronts : index.backs).push_back({page, 1});
    return index;
}

struct DocumentPlanCase {
    const char* what;
    int pages;
    bool reverse_backs;
    bool sheet_order;
    std::vector<std::string> jobs;  // each job's pages
};

void PrintTo(const DocumentPlanCase& c, std::ostream* out) { *out << c.what; }

class DocumentPlans : public testing::TestWithParam<DocumentPlanCase> {};

TEST_P(DocumentPlans, ListTheDocumentsPagesSideBySide)
{
    const DocumentPlanCase& c = GetParam();
    PlanRequest request{"informe.pdf", JobFormat::pdf, c.reverse_backs, c.sheet_order, 0};
    PrintPlan plan = plan_print(document_index(c.pages), request, {.document = DocumentKind::pdf});
    ASSERT_EQ(plan.jobs.size(), c.jobs.size());
    for (std::size_t job = 0; job < plan.jobs.size(); ++job) {
        if (!c.sheet_order) {
            EXPECT_EQ(plan.jobs[job].title, job == 0 ? "informe.pdf (faz 1)" : "informe.pdf (faz 2)");
        }
        EXPECT_EQ(plan.jobs[job].format, JobFormat::pdf);
        EXPECT_EQ(pages_of(plan.jobs[job]), c.jobs[job]) << "job " << job;
    }
    EXPECT_EQ(planned_document_pages(plan), c.pages) << "every page counts once, a blank none";
    EXPECT_EQ(planned_lines(plan), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DocumentPlans,
    testing::Values(DocumentPlanCase{"OnePage", 1, false, false, {"P1"}},
                    DocumentPlanCase{"OnePageReversed", 1, true, false, {"P1"}},
                    DocumentPlanCase{"TwoPages", 2, false, false, {"P1", "P2"}},
                    DocumentPlanCase{"FourPages", 4, false, false, {"P1 P3", "P2 P4"}},
                    DocumentPlanCase{"FourPagesReversed", 4, true, false, {"P1 P3", "P4 P2"}},
                    DocumentPlanCase{"FivePages", 5, false, false, {"P1 P3 P5", "P2 P4"}},
                    DocumentPlanCase{"FivePagesReversed", 5, true, false, {"P1 P3 P5", "-P5 P4 P2"}},
                    DocumentPlanCase{"ThreePagesReversed", 3, true, false, {"P1 P3", "-P3 P2"}},
                    DocumentPlanCase{"SheetOrder", 5, false, true, {"P1 P2 P3 P4 P5"}},
                    DocumentPlanCase{"SheetOrderIgnoresReverse", 4, true, true, {"P1 P2 P3 P4"}}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
