#include "printing/print_plan.h"

namespace {

// The whole sheet, turned end over end: for a printer that can only be
// reloaded that way.
constexpr Placement whole_sheet_turned{0, 0, 1, 1, 2};

PlannedPage page_of(PageSource source, const IndexedPage& page, const Placement& placement = whole_sheet)
{
    return {source, page.offset, page.lines, placement};
}

void add_pages(std::vector<PlannedPage>& out, PageSource source, const std::vector<IndexedPage>& pages,
               bool last_to_first, const Placement& placement)
{
    if (last_to_first) {
        for (auto page = pages.rbegin(); page != pages.rend(); ++page)
            out.push_back(page_of(source, *page, placement));
    } else {
        for (const IndexedPage& page : pages)
            out.push_back(page_of(source, page, placement));
    }
}

}  // namespace

PrintPlan plan_print(const PageIndex& pages, const PlanRequest& request)
{
    PrintPlan plan;
    if (request.sheet_order) {
        PlannedJob job{{}, request.format, {}};
        for (std::size_t sheet = 0; sheet < pages.fronts.size(); ++sheet) {
            job.pages.push_back(page_of(PageSource::fronts, pages.fronts[sheet]));
            if (sheet < pages.backs.size())
                job.pages.push_back(page_of(PageSource::backs, pages.backs[sheet]));
        }
        plan.jobs.push_back(std::move(job));
        return plan;
    }
    PlannedJob fronts{request.document_name + " (faz 1)", request.format, {}};
    add_pages(fronts.pages, PageSource::fronts, pages.fronts, false, whole_sheet);
    plan.jobs.push_back(std::move(fronts));
    if (pages.backs.empty())
        return plan;
    PlannedJob backs{request.document_name + " (faz 2)", request.format, {}};
    const Placement& back_placement = request.rotate_backs ? whole_sheet_turned : whole_sheet;
    // Last to first, the stack comes out so that the first back lands on
    // the first front: a front without a back gets a blank one, first.
    if (request.reverse_backs && pages.fronts.size() > pages.backs.size())
        backs.pages.push_back({PageSource::blank, 0, request.blank_lines, back_placement});
    add_pages(backs.pages, PageSource::backs, pages.backs, request.reverse_backs, back_placement);
    plan.jobs.push_back(std::move(backs));
    return plan;
}

std::int64_t planned_lines(const PrintPlan& plan)
{
    std::int64_t lines = 0;
    for (const PlannedJob& job : plan.jobs)
        for (const PlannedPage& page : job.pages)
            if (page.source != PageSource::blank)
                lines += page.lines;
    return lines;
}
