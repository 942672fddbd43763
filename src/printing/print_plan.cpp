#include "printing/print_plan.h"

#include <algorithm>
#include <span>

#include "printing/booklet_imposition.h"
#include "printing/side_ticket.h"

namespace {

// The pages of the sheets asked for: their fronts, and the backs that
// those sheets have.
struct Selection {
    std::span<const IndexedPage> fronts;
    std::span<const IndexedPage> backs;
};

// The part of a list that a range of sheets covers (every sheet when the
// range is), counted from 1.
template <typename List>
std::span<const typename List::value_type> in_range(const List& list, const SheetRange& sheets)
{
    std::span<const typename List::value_type> all(list);
    if (sheets.every_sheet())
        return all;
    const auto last = std::min(all.size(), static_cast<std::size_t>(sheets.last));
    const auto first = std::min(last, static_cast<std::size_t>(sheets.first - 1));
    return all.subspan(first, last - first);
}

// ---- A booklet: two pages a side ----

// Where the left and the right page of a side go: on a sheet drawn
// landscape, side by side; on one drawn upright, the landscape sheet turned
// a quarter clockwise: its left half on top, each page turned a quarter.
struct Halves {
    Placement left;
    Placement right;
};
constexpr Halves side_by_side{{0, 0, 0.5, 1, 0}, {0.5, 0, 0.5, 1, 0}};
constexpr Halves one_above_other{{0, 0, 1, 0.5, 1}, {0, 0.5, 1, 0.5, 1}};

// Where a page of the index comes from: its page file, or the PDF document.
PageSource source_of(DocumentKind document, bool front)
{
    if (document == DocumentKind::pdf)
        return PageSource::document;
    return front ? PageSource::fronts : PageSource::backs;
}

// The document's pages as a booklet places them: page N is the Nth page of
// the page files, the odd ones the fronts', the even ones the backs', or
// of the PDF document.
class BookletPages {
public:
    BookletPages(const PageIndex& pages, const SheetRequest& request)
        : pages_(pages), halves_(request.landscape_sheets ? side_by_side : one_above_other),
          document_(request.document), blank_lines_(request.blank_lines)
    {
    }

    // The document's page by its number from 1; 0 or past the end, blank.
    PlannedPage page(int number, const Placement& placement, bool on_back) const
    {
        const auto at = static_cast<std::size_t>(std::max(number - 1, 0) / 2);
        const bool front = number % 2 == 1;
        const std::vector<IndexedPage>& file = front ? pages_.fronts : pages_.backs;
        if (number <= 0 || at >= file.size())
            return {PageSource::blank, 0, blank_lines_, placement, on_back};
        return {source_of(document_, front), file[at].offset, file[at].lines, placement, on_back};
    }

    // A side's two pages, the left one first.
    std::vector<PlannedPage> side(const BookletSide& side, bool on_back) const
    {
        std::vector<PlannedPage> pages{page(side.left, halves_.left, on_back),
                                       page(side.right, halves_.right, on_back)};
        pages.back().shares_side = true;
        return pages;
    }

private:
    const PageIndex& pages_;
    Halves halves_;
    DocumentKind document_;
    int blank_lines_;
};

bool all_blank(const std::vector<PlannedPage>& pages)
{
    return std::all_of(pages.begin(), pages.end(),
                       [](const PlannedPage& page) { return page.source == PageSource::blank; });
}

// Every back of the plan blank (or none at all): no backs' job.
bool backs_blank(const SheetPlan& plan)
{
    return std::all_of(plan.sheets.begin(), plan.sheets.end(),
                       [](const PlannedSheet& sheet) { return all_blank(sheet.back); });
}

// A back page as the printer takes it: turned end over end when asked.
PlannedPage placed_back(PlannedPage page, bool turned)
{
    if (turned)
        page.placement = half_turned(page.placement);
    return page;
}

}  // namespace

SheetPlan plan_sheets(const PageIndex& pages, const SheetRequest& request)
{
    SheetPlan plan{{}, request.document, request.booklet, request.blank_lines};
    if (request.booklet) {
        const auto count = static_cast<int>(pages.fronts.size() + pages.backs.size());
        const std::vector<BookletSheet> imposed = impose_booklet(count, request.signature_sheets);
        // Only the sheets asked for, counted in the whole booklet.
        const BookletPages booklet(pages, request);
        for (const BookletSheet& sheet : in_range(imposed, request.sheets))
            plan.sheets.push_back({booklet.side(sheet.front, false), booklet.side(sheet.back, true)});
        return plan;
    }
    const Selection sheets{in_range(pages.fronts, request.sheets), in_range(pages.backs, request.sheets)};
    for (std::size_t at = 0; at < sheets.fronts.size(); ++at) {
        PlannedSheet sheet;
        const IndexedPage& front = sheets.fronts[at];
        sheet.front.push_back({source_of(request.document, true), front.offset, front.lines, whole_sheet, false});
        if (at < sheets.backs.size()) {
            const IndexedPage& back = sheets.backs[at];
            sheet.back.push_back({source_of(request.document, false), back.offset, back.lines, whole_sheet, true});
        }
        plan.sheets.push_back(std::move(sheet));
    }
    return plan;
}

PrintPlan plan_jobs(const SheetPlan& sheets, const PlanRequest& request)
{
    PrintPlan plan;
    if (sheets.booklet)
        plan.booklet_sheets = static_cast<int>(sheets.sheets.size());
    auto append = [](std::vector<PlannedPage>& out, const std::vector<PlannedPage>& pages) {
        out.insert(out.end(), pages.begin(), pages.end());
    };
    if (request.sheet_order) {
        PlannedJob job{{}, request.format, {}, {}};
        for (const PlannedSheet& sheet : sheets.sheets) {
            append(job.pages, sheet.front);
            append(job.pages, sheet.back);
        }
        plan.jobs.push_back(std::move(job));
        return plan;
    }
    // A booklet's sheets are drawn for the paper, a PDF document's pages
    // placed on them: pinned as drawn pages are.
    const bool own_pages = sheets.document == DocumentKind::pdf && !sheets.booklet;
    const JobTicket ticket = side_ticket(request.format, request.media, request.copies, own_pages);
    PlannedJob fronts{request.document_name + " (faz 1)", request.format, {}, ticket};
    for (const PlannedSheet& sheet : sheets.sheets)
        append(fronts.pages, sheet.front);
    plan.jobs.push_back(std::move(fronts));
    if (backs_blank(sheets))
        return plan;
    // The stack goes back in turned on the sheet's long edge; a booklet's
    // sheet turns on its short one: each of its backs is turned end over
    // end. A printer reloaded end over end (rotate_backs) turns each back
    // once more.
    const bool turned = sheets.booklet != request.rotate_backs;
    PlannedJob backs{request.document_name + " (faz 2)", request.format, {}, ticket};
    auto add_back = [&](const PlannedSheet& sheet) {
        for (const PlannedPage& page : sheet.back)
            backs.pages.push_back(placed_back(page, turned));
        // Last to first, the stack comes out so that the first back lands
        // on the first front: a front without a back gets a blank one.
        if (sheet.back.empty() && request.reverse_backs)
            backs.pages.push_back(placed_back(
                {PageSource::blank, sheet.front.front().offset, sheets.blank_lines, whole_sheet, true}, turned));
    };
    if (request.reverse_backs)
        std::for_each(sheets.sheets.rbegin(), sheets.sheets.rend(), add_back);
    else
        std::for_each(sheets.sheets.begin(), sheets.sheets.end(), add_back);
    plan.jobs.push_back(std::move(backs));
    return plan;
}

PrintPlan plan_print(const PageIndex& pages, const PlanRequest& request)
{
    return plan_jobs(plan_sheets(pages, {request.document, request.blank_lines, request.sheets, request.booklet,
                                         request.signature_sheets, request.landscape_sheets}),
                     request);
}

PlanTotals plan_totals(const SheetPlan& plan, bool sheet_order)
{
    PlanTotals totals;
    for (const PlannedSheet& sheet : plan.sheets) {
        for (const auto* side : {&sheet.front, &sheet.back})
            for (const PlannedPage& page : *side)
                if (page.source != PageSource::blank)
                    totals.lines += page.lines;
        if (!plan.booklet && (plan.document == DocumentKind::pdf || !sheet.back.empty()))
            ++totals.sheets;
    }
    if (plan.booklet) {
        const auto count = static_cast<std::int32_t>(plan.sheets.size());
        totals.sheets = count;
        totals.sides = count + (sheet_order || !backs_blank(plan) ? count : 0);
    }
    return totals;
}

int document_sheets(const PageIndex& pages, bool booklet)
{
    if (booklet)  // four pages a sheet, however the signatures fall
        return static_cast<int>((pages.fronts.size() + pages.backs.size() + 3) / 4);
    return static_cast<int>(pages.fronts.size());
}

bool sheets_within(const PageIndex& pages, const SheetRange& sheets, bool booklet)
{
    return sheets.every_sheet() || (sheets.first >= 1 && sheets.first <= sheets.last &&
                                    sheets.last <= document_sheets(pages, booklet));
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

std::int64_t planned_sides(const PrintPlan& plan)
{
    std::int64_t sides = 0;
    for (const PlannedJob& job : plan.jobs)
        for (const PlannedPage& page : job.pages)
            sides += page.shares_side ? 0 : 1;
    return sides;
}
