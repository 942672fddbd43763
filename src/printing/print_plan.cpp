#include "printing/print_plan.h"

namespace {

// A page of the index at its place: a page of its page file, or of the
// PDF document.
PlannedPage page_of(PageSource source, const IndexedPage& page, const PageIndex& index)
{
    return {index.document ? PageSource::document : source, page.offset, page.lines, whole_sheet};
}

void add_pages(std::vector<PlannedPage>& out, PageSource source, const PageIndex& index, bool last_to_first)
{
    const std::vector<IndexedPage>& pages = source == PageSource::backs ? index.backs : index.fronts;
    if (last_to_first) {
        for (auto page = pages.rbegin(); page != pages.rend(); ++page)
            out.push_back(page_of(source, *page, index));
    } else {
        for (const IndexedPage& page : pages)
            out.push_back(page_of(source, page, index));
    }
}

}  // namespace

PrintPlan plan_print(const PageIndex& pages, const PlanRequest& request)
{
    PrintPlan plan;
    if (request.sheet_order) {
        PlannedJob job{{}, request.format, {}};
        for (std::size_t sheet = 0; sheet < pages.fronts.size(); ++sheet) {
            job.pages.push_back(page_of(PageSource::fronts, pages.fronts[sheet], pages));
            if (sheet < pages.backs.size())
                job.pages.push_back(page_of(PageSource::backs, pages.backs[sheet], pages));
        }
        plan.jobs.push_back(std::move(job));
        return plan;
    }
    PlannedJob fronts{request.document_name + " (faz 1)", request.format, {}};
    add_pages(fronts.pages, PageSource::fronts, pages, false);
    plan.jobs.push_back(std::move(fronts));
    if (pages.backs.empty())
        return plan;
    PlannedJob backs{request.document_name + " (faz 2)", request.format, {}};
    // Last to first, the stack comes out so that the first back lands on
    // the first front: a front without a back gets a blank one, first.
    if (request.reverse_backs && pages.fronts.size() > pages.backs.size())
        backs.pages.push_back({PageSource::blank, pages.fronts.back().offset, request.blank_lines, whole_sheet});
    add_pages(backs.pages, PageSource::backs, pages, request.reverse_backs);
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
