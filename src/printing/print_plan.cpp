#include "printing/print_plan.h"

#include <algorithm>

#include "printing/print_messages.h"
#include "printing/side_ticket.h"
#include "run/booklet_imposition.h"

namespace {

// The whole sheet, turned end over end: for a printer that can only be
// reloaded that way.
constexpr Placement whole_sheet_turned = half_turned(whole_sheet);

// A page of the index as the plan takes it, but for where it starts and
// its lines: a page of its page file, or of the PDF document.
PlannedPage like_page(PageSource source, DocumentKind document, const Placement& placement = whole_sheet)
{
    return {document == DocumentKind::pdf ? PageSource::document : source, 0, 0, placement,
            source == PageSource::backs};
}

// Some pages of one list of the index, in order.
struct PageRange {
    const PageList& list;
    std::size_t first = 0;
    std::size_t count = 0;

    IndexedPage back() const { return list[first + count - 1]; }
};

void add_pages(PlannedPages& out, PageSource source, const PageRange& pages, DocumentKind document,
               bool last_to_first, const Placement& placement)
{
    out.add_run(pages.list, pages.first, pages.count, last_to_first, like_page(source, document, placement));
}

// The pages of the sheets asked for: their fronts, and the backs that
// those sheets have.
struct Selection {
    PageRange fronts;
    PageRange backs;
};

Selection selected(const PageIndex& pages, const SheetRange& sheets)
{
    auto part = [&](const PageList& side) -> PageRange {
        if (sheets.every_sheet())
            return {side, 0, side.size()};
        std::size_t from = std::min(static_cast<std::size_t>(sheets.first - 1), side.size());
        return {side, from, std::min(static_cast<std::size_t>(sheets.last), side.size()) - from};
    };
    return {part(pages.fronts), part(pages.backs)};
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

// The document's pages as a booklet places them: page N is the Nth page of
// the page files, the odd ones the fronts', the even ones the backs', or
// of the PDF document.
class BookletPages {
public:
    BookletPages(const PageIndex& pages, const PlanRequest& request)
        : pages_(pages), halves_(request.landscape_sheets ? side_by_side : one_above_other),
          document_(request.document), blank_lines_(request.blank_lines)
    {
    }

    // The document's page by its number from 1; 0 or past the end, blank.
    PlannedPage page(int number, const Placement& placement, bool on_back) const
    {
        const auto at = static_cast<std::size_t>(std::max(number - 1, 0) / 2);
        const bool front = number % 2 == 1;
        const PageList& file = front ? pages_.fronts : pages_.backs;
        if (number <= 0 || at >= file.size())
            return {PageSource::blank, 0, blank_lines_, placement, on_back};
        const PageSource source = document_ == DocumentKind::pdf ? PageSource::document
                                  : front         ? PageSource::fronts
                                                  : PageSource::backs;
        const IndexedPage indexed = file[at];
        return {source, indexed.offset, indexed.lines, placement, on_back};
    }

    // One of a side's two pages, the left one (0) or the right one (1),
    // which shares the side; the whole side turned end over end when asked.
    PlannedPage half(const BookletSide& side, int which, bool on_back, bool turned) const
    {
        const Placement& placement = which == 0 ? halves_.left : halves_.right;
        PlannedPage half_page =
            page(which == 0 ? side.left : side.right, turned ? half_turned(placement) : placement, on_back);
        half_page.shares_side = which == 1;
        return half_page;
    }

private:
    PageIndex pages_;  // shares the index's pages
    Halves halves_;
    DocumentKind document_;
    int blank_lines_;
};

bool all_blank(const PlannedPages& pages)
{
    return std::all_of(pages.begin(), pages.end(),
                       [](const PlannedPage& page) { return page.source == PageSource::blank; });
}

PrintPlan plan_booklet(const PageIndex& pages, const PlanRequest& request)
{
    const auto count = static_cast<int>(pages.fronts.size() + pages.backs.size());
    const int signature_sheets = request.signature_sheets;
    // Only the sheets asked for, counted in the whole booklet.
    int first = 0, last = booklet_sheet_count(count);
    if (!request.sheets.every_sheet()) {
        last = std::min(last, request.sheets.last);
        first = std::min(last, request.sheets.first - 1);
    }
    const auto sheets = static_cast<std::size_t>(last - first);
    const BookletPages booklet(pages, request);
    PrintPlan plan;
    plan.booklet_sheets = last - first;
    // The sheet's side's page at place, two pages a side.
    auto side_page = [=](int sheet, bool back, std::size_t place, bool turned) {
        const BookletSheet imposed = booklet_sheet(count, signature_sheets, sheet);
        return booklet.half(back ? imposed.back : imposed.front, static_cast<int>(place % 2), back, turned);
    };
    if (request.sheet_order) {
        PlannedJob job{{}, request.format, {}, {}};
        job.pages.add_made(4 * sheets, [=](std::size_t place) {
            return side_page(first + static_cast<int>(place / 4), place / 2 % 2 == 1, place, false);
        });
        plan.jobs.push_back(std::move(job));
        return plan;
    }
    // The sheets are drawn for the paper, a PDF document's pages placed on
    // them: pinned as drawn pages are.
    const JobTicket ticket = side_ticket(request.format, request.media, request.copies);
    PlannedJob fronts{side_job_title(request.document_name, false), request.format, {}, ticket};
    fronts.pages.add_made(2 * sheets, [=](std::size_t place) {
        return side_page(first + static_cast<int>(place / 2), false, place, false);
    });
    plan.jobs.push_back(std::move(fronts));
    // The stack goes back in as for pages one a side, turned on the sheet's
    // long edge; a booklet's sheet turns on its short one: each back is
    // turned end over end. A printer reloaded end over end (rotate_backs)
    // turns them once more, upright again.
    PlannedJob backs{side_job_title(request.document_name, true), request.format, {}, ticket};
    const bool reverse = request.reverse_backs, turned = !request.rotate_backs;
    backs.pages.add_made(2 * sheets, [=](std::size_t place) {
        const auto nth = static_cast<int>(place / 2);
        return side_page(reverse ? last - 1 - nth : first + nth, true, place, turned);
    });
    if (!all_blank(backs.pages))
        plan.jobs.push_back(std::move(backs));
    return plan;
}

}  // namespace

PrintPlan plan_print(const PageIndex& pages, const PlanRequest& request)
{
    if (request.booklet)
        return plan_booklet(pages, request);
    const Selection sheets = selected(pages, request.sheets);
    PrintPlan plan;
    if (request.sheet_order) {
        PlannedJob job{{}, request.format, {}, {}};
        // Front 1, back 1, front 2...
        job.pages.add_paired_run(pages.fronts, sheets.fronts.first, sheets.fronts.count,
                                 like_page(PageSource::fronts, request.document), pages.backs, sheets.backs.first,
                                 sheets.backs.count, like_page(PageSource::backs, request.document));
        plan.jobs.push_back(std::move(job));
        return plan;
    }
    const JobTicket ticket = side_ticket(request.format, request.media, request.copies,
                                         request.document == DocumentKind::pdf);
    PlannedJob fronts{side_job_title(request.document_name, false), request.format, {}, ticket};
    add_pages(fronts.pages, PageSource::fronts, sheets.fronts, request.document, false, whole_sheet);
    plan.jobs.push_back(std::move(fronts));
    if (sheets.backs.count == 0)
        return plan;
    PlannedJob backs{side_job_title(request.document_name, true), request.format, {}, ticket};
    const Placement& back_placement = request.rotate_backs ? whole_sheet_turned : whole_sheet;
    // Last to first, the stack comes out so that the first back lands on
    // the first front: a front without a back gets a blank one, first.
    if (request.reverse_backs && sheets.fronts.count > sheets.backs.count)
        backs.pages.push_back(
            {PageSource::blank, sheets.fronts.back().offset, request.blank_lines, back_placement, true});
    add_pages(backs.pages, PageSource::backs, sheets.backs, request.document, request.reverse_backs, back_placement);
    plan.jobs.push_back(std::move(backs));
    return plan;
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

std::int32_t planned_sheets(const PrintPlan& plan)
{
    std::int32_t sheets = planned_backs(plan);
    for (const PlannedJob& job : plan.jobs)
        // A document's sheets: one a front page.
        sheets += static_cast<std::int32_t>(
            std::count_if(job.pages.begin(), job.pages.end(), [](const PlannedPage& page) {
                return page.source == PageSource::document && !page.on_back;
            }));
    return sheets;
}

std::int64_t planned_sides(const PrintPlan& plan)
{
    std::int64_t sides = 0;
    for (const PlannedJob& job : plan.jobs)
        for (const PlannedPage& page : job.pages)
            sides += page.shares_side ? 0 : 1;
    return sides;
}

void PlannedPages::add_run(const PageList& list, std::size_t first, std::size_t count, bool last_to_first,
                           const PlannedPage& like)
{
    if (count == 0)
        return;
    stretches_.push_back({true, {list, first, count, like}, last_to_first, {}, {}, 0, {}});
    size_ += count;
}

void PlannedPages::add_paired_run(const PageList& list, std::size_t first, std::size_t count,
                                  const PlannedPage& like, const PageList& paired, std::size_t paired_first,
                                  std::size_t paired_count, const PlannedPage& paired_like)
{
    paired_count = std::min(paired_count, count);
    if (count == 0)
        return;
    stretches_.push_back(
        {true, {list, first, count, like}, false, {paired, paired_first, paired_count, paired_like}, {}, 0, {}});
    size_ += count + paired_count;
}

void PlannedPages::add_made(std::size_t count, std::function<PlannedPage(std::size_t)> make)
{
    if (count == 0)
        return;
    Stretch stretch;
    stretch.make = std::move(make);
    stretch.made = count;
    stretches_.push_back(std::move(stretch));
    size_ += count;
}

void PlannedPages::push_back(const PlannedPage& page)
{
    if (stretches_.empty() || stretches_.back().from_list || stretches_.back().make)
        stretches_.emplace_back();
    stretches_.back().pages.push_back(page);
    ++size_;
}

PlannedPage PlannedPages::Run::at(std::size_t place) const
{
    const IndexedPage indexed = list[first + place];
    PlannedPage page = like;
    page.offset = indexed.offset;
    page.lines = indexed.lines;
    return page;
}

PlannedPage PlannedPages::Stretch::at(std::size_t place) const
{
    if (make)
        return make(place);
    if (!from_list)
        return pages[place];
    if (place < 2 * paired.count)
        return place % 2 == 0 ? run.at(place / 2) : paired.at(place / 2);
    place -= paired.count;
    return run.at(last_to_first ? run.count - 1 - place : place);
}

PlannedPage PlannedPages::operator[](std::size_t at) const
{
    for (const Stretch& stretch : stretches_) {
        if (at < stretch.size())
            return stretch.at(at);
        at -= stretch.size();
    }
    return {};
}

PlanTotals plan_totals(const PrintPlan& sheets, bool sheet_order)
{
    PlanTotals totals{planned_lines(sheets), planned_sheets(sheets), 0};
    if (sheets.booklet_sheets > 0) {
        totals.sheets = sheets.booklet_sheets;
        bool backs_blank = true;
        for (const PlannedJob& job : sheets.jobs)
            for (const PlannedPage& page : job.pages)
                backs_blank = backs_blank && (!page.on_back || page.source == PageSource::blank);
        totals.sides = sheets.booklet_sheets + (sheet_order || !backs_blank ? sheets.booklet_sheets : 0);
    }
    return totals;
}
