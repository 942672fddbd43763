#include "printing/print_plan.h"

#include <algorithm>
#include <span>

#include "printing/side_ticket.h"

namespace {

// The whole sheet, turned end over end: for a printer that can only be
// reloaded that way.
constexpr Placement whole_sheet_turned{0, 0, 1, 1, 2};

PlannedPage page_of(PageSource source, const IndexedPage& page, const Placement& placement = whole_sheet)
{
    return {source, page.offset, page.lines, placement};
}

void add_pages(std::vector<PlannedPage>& out, PageSource source, std::span<const IndexedPage> pages,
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

// The pages of the sheets asked for: their fronts, and the backs that
// those sheets have.
struct Selection {
    std::span<const IndexedPage> fronts;
    std::span<const IndexedPage> backs;
};

Selection selected(const PageIndex& pages, const SheetRange& sheets)
{
    std::span<const IndexedPage> fronts(pages.fronts), backs(pages.backs);
    if (sheets.every_sheet())
        return {fronts, backs};
    std::size_t first = static_cast<std::size_t>(sheets.first - 1);
    std::size_t last = static_cast<std::size_t>(sheets.last);
    auto part = [&](std::span<const IndexedPage> side) {
        std::size_t from = std::min(first, side.size());
        return side.subspan(from, std::min(last, side.size()) - from);
    };
    return {part(fronts), part(backs)};
}

}  // namespace

PrintPlan plan_print(const PageIndex& pages, const PlanRequest& request)
{
    const Selection sheets = selected(pages, request.sheets);
    PrintPlan plan;
    if (request.sheet_order) {
        PlannedJob job{{}, request.format, {}, {}};
        for (std::size_t sheet = 0; sheet < sheets.fronts.size(); ++sheet) {
            job.pages.push_back(page_of(PageSource::fronts, sheets.fronts[sheet]));
            if (sheet < sheets.backs.size())
                job.pages.push_back(page_of(PageSource::backs, sheets.backs[sheet]));
        }
        plan.jobs.push_back(std::move(job));
        return plan;
    }
    const JobTicket ticket = side_ticket(request.format, request.media, request.copies);
    PlannedJob fronts{request.document_name + " (faz 1)", request.format, {}, ticket};
    add_pages(fronts.pages, PageSource::fronts, sheets.fronts, false, whole_sheet);
    plan.jobs.push_back(std::move(fronts));
    if (sheets.backs.empty())
        return plan;
    PlannedJob backs{request.document_name + " (faz 2)", request.format, {}, ticket};
    const Placement& back_placement = request.rotate_backs ? whole_sheet_turned : whole_sheet;
    // Last to first, the stack comes out so that the first back lands on
    // the first front: a front without a back gets a blank one, first.
    if (request.reverse_backs && sheets.fronts.size() > sheets.backs.size())
        backs.pages.push_back({PageSource::blank, 0, request.blank_lines, back_placement});
    add_pages(backs.pages, PageSource::backs, sheets.backs, request.reverse_backs, back_placement);
    plan.jobs.push_back(std::move(backs));
    return plan;
}

int document_sheets(const PageIndex& pages)
{
    return static_cast<int>(pages.fronts.size());
}

bool sheets_within(const PageIndex& pages, const SheetRange& sheets)
{
    return sheets.every_sheet() || (sheets.first >= 1 && sheets.first <= sheets.last &&
                                    sheets.last <= document_sheets(pages));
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

std::int32_t planned_backs(const PrintPlan& plan)
{
    std::int32_t backs = 0;
    for (const PlannedJob& job : plan.jobs)
        backs += static_cast<std::int32_t>(
            std::count_if(job.pages.begin(), job.pages.end(),
                          [](const PlannedPage& page) { return page.source == PageSource::backs; }));
    return backs;
}
