#include "printing/print_plan.h"

#include <algorithm>
#include <span>

#include "printing/side_ticket.h"

namespace {

// The whole sheet, turned end over end: for a printer that can only be
// reloaded that way.
constexpr Placement whole_sheet_turned{0, 0, 1, 1, 2};

// A page of the index at its place: a page of its page file, or of the
// PDF document.
PlannedPage page_of(PageSource source, const IndexedPage& page, const PageIndex& index,
                    const Placement& placement = whole_sheet)
{
    return {index.document ? PageSource::document : source, page.offset, page.lines, placement};
}

void add_pages(std::vector<PlannedPage>& out, PageSource source, std::span<const IndexedPage> pages,
               const PageIndex& index, bool last_to_first, const Placement& placement)
{
    if (last_to_first) {
        for (auto page = pages.rbegin(); page != pages.rend(); ++page)
            out.push_back(page_of(source, *page, index, placement));
    } else {
        for (const IndexedPage& page : pages)
            out.push_back(page_of(source, page, index, placement));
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
            job.pages.push_back(page_of(PageSource::fronts, sheets.fronts[sheet], pages));
            if (sheet < sheets.backs.size())
                job.pages.push_back(page_of(PageSource::backs, sheets.backs[sheet], pages));
        }
        plan.jobs.push_back(std::move(job));
        return plan;
    }
    const JobTicket ticket = side_ticket(request.format, request.media, request.copies, pages.document);
    PlannedJob fronts{request.document_name + " (faz 1)", request.format, {}, ticket};
    add_pages(fronts.pages, PageSource::fronts, sheets.fronts, pages, false, whole_sheet);
    plan.jobs.push_back(std::move(fronts));
    if (sheets.backs.empty())
        return plan;
    PlannedJob backs{request.document_name + " (faz 2)", request.format, {}, ticket};
    const Placement& back_placement = request.rotate_backs ? whole_sheet_turned : whole_sheet;
    // Last to first, the stack comes out so that the first back lands on
    // the first front: a front without a back gets a blank one, first.
    if (request.reverse_backs && sheets.fronts.size() > sheets.backs.size())
        backs.pages.push_back(
            {PageSource::blank, sheets.fronts.back().offset, request.blank_lines, back_placement});
    add_pages(backs.pages, PageSource::backs, sheets.backs, pages, request.reverse_backs, back_placement);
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

std::int32_t planned_sheets(const PrintPlan& plan)
{
    std::int32_t sheets = planned_backs(plan);
    for (const PlannedJob& job : plan.jobs)
        // A document's odd pages, numbered from 0: the even offsets.
        sheets += static_cast<std::int32_t>(
            std::count_if(job.pages.begin(), job.pages.end(), [](const PlannedPage& page) {
                return page.source == PageSource::document && page.offset % 2 == 0;
            }));
    return sheets;
}
