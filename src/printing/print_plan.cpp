#include "printing/print_plan.h"

#include <algorithm>

#include "run/booklet_imposition.h"
#include "printing/side_ticket.h"

namespace {

// The whole sheet, turned end over end: for a printer that can only be
// reloaded that way.
constexpr Placement whole_sheet_turned = half_turned(whole_sheet);

// A page of the index as the plan takes it, but for where it starts and
// its lines (or its number): a page of its page file, or of the PDF
// document.
PlannedPage like_page(PageFile file, DocumentKind document, const Placement& placement = whole_sheet)
{
    PlannedPage page;
    if (document == DocumentKind::pdf)
        page.kind = DocumentPage{};
    else
        page.kind = FilePage{0, 0, file};
    page.placement = placement;
    page.on_back = file == PageFile::backs;
    return page;
}

// The page of the index, as like says.
PlannedPage indexed_as(PlannedPage like, const IndexedPage& indexed)
{
    if (FilePage* page = std::get_if<FilePage>(&like.kind)) {
        page->offset = indexed.offset;
        page->lines = indexed.lines;
    } else if (DocumentPage* document_page = std::get_if<DocumentPage>(&like.kind)) {
        document_page->number = static_cast<int>(indexed.offset);
    }
    return like;
}

// A blank page in place of a back: a text's of so many lines, a PDF
// document's the size of its page size_of.
PlannedPage blank_page(DocumentKind document, int lines, int size_of, const Placement& placement, bool on_back)
{
    PlannedPage page;
    if (document == DocumentKind::pdf)
        page.kind = DocumentBlank{size_of};
    else
        page.kind = BlankPage{lines};
    page.placement = placement;
    page.on_back = on_back;
    return page;
}

// The places first to first + count - 1 of so many that a range of sheets
// asks for, each place a sheet (or a sheet's front or back page).
struct Cut {
    std::size_t first = 0;
    std::size_t count = 0;
};
Cut cut_out(std::size_t places, const SheetRange& sheets)
{
    if (sheets.every_sheet())
        return {0, places};
    const std::size_t last = std::min(static_cast<std::size_t>(sheets.last), places);
    const std::size_t first = std::min(static_cast<std::size_t>(sheets.first - 1), last);
    return {first, last - first};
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
    BookletPages(const SheetPlan& sheets, bool landscape_sheets, int blank_lines)
        : pages_(sheets.pages), halves_(landscape_sheets ? side_by_side : one_above_other),
          document_(sheets.asked.document), blank_lines_(blank_lines),
          count_(static_cast<int>(pages_.fronts.size() + pages_.backs.size())),
          signature_sheets_(sheets.asked.signature_sheets)
    {
    }

    // The document's page by its number from 1; 0 or past the end, blank.
    PlannedPage page(int number, const Placement& placement, bool on_back) const
    {
        const auto at = static_cast<std::size_t>(std::max(number - 1, 0) / 2);
        const PageFile file = number % 2 == 1 ? PageFile::fronts : PageFile::backs;
        const PageList& list = file == PageFile::fronts ? pages_.fronts : pages_.backs;
        if (number <= 0 || at >= list.size())
            return blank_page(document_, blank_lines_, 0, placement, on_back);
        PlannedPage like = like_page(file, document_, placement);
        like.on_back = on_back;
        return indexed_as(like, list[at]);
    }

    // The page at place of the sheet's side, two pages a side: its left
    // page (an even place), then its right one, which shares the side; the
    // whole side turned end over end when asked.
    PlannedPage side_page(int sheet, bool back, std::size_t place, bool turned) const
    {
        const BookletSheet imposed = booklet_sheet(count_, signature_sheets_, sheet);
        const BookletSide& side = back ? imposed.back : imposed.front;
        const bool left = place % 2 == 0;
        const Placement& placement = left ? halves_.left : halves_.right;
        PlannedPage half = page(left ? side.left : side.right, turned ? half_turned(placement) : placement, back);
        half.shares_side = !left;
        return half;
    }

    // True when a page of the document lies on the back of the sheet.
    bool back_printed(int sheet) const
    {
        const BookletSide back = booklet_sheet(count_, signature_sheets_, sheet).back;
        return !page(back.left, whole_sheet, true).blank() || !page(back.right, whole_sheet, true).blank();
    }

private:
    PageIndex pages_;  // shares the index's pages
    Halves halves_;
    DocumentKind document_;
    int blank_lines_;
    int count_;  // the document's pages
    int signature_sheets_;
};

PrintPlan plan_booklet(const SheetPlan& sheets, const PlanRequest& request)
{
    const int first = sheets.first_sheet, last = sheets.last_sheet;
    const auto count = static_cast<std::size_t>(sheets.booklet_sheets());
    const BookletPages booklet(sheets, request.landscape_sheets, request.blank_lines);
    PrintPlan plan;
    if (request.sheet_order) {
        PlannedJob job{{}, request.format, {}, {}};
        job.pages.add_made(4 * count, [=](std::size_t place) {
            return booklet.side_page(first + static_cast<int>(place / 4), place / 2 % 2 == 1, place, false);
        });
        plan.jobs.push_back(std::move(job));
        return plan;
    }
    // The sheets are drawn for the paper, a PDF document's pages placed on
    // them: pinned as drawn pages are.
    const JobTicket ticket = side_ticket(request.format, request.media, request.copies);
    PlannedJob fronts{request.document_name + " (faz 1)", request.format, {}, ticket};
    fronts.pages.add_made(2 * count, [=](std::size_t place) {
        return booklet.side_page(first + static_cast<int>(place / 2), false, place, false);
    });
    plan.jobs.push_back(std::move(fronts));
    bool backs_printed = false;
    for (int sheet = first; sheet < last && !backs_printed; ++sheet)
        backs_printed = booklet.back_printed(sheet);
    if (!backs_printed)
        return plan;
    // The stack goes back in as for pages one a side, turned on the sheet's
    // long edge; a booklet's sheet turns on its short one: each back is
    // turned end over end. A printer reloaded end over end (rotate_backs)
    // turns them once more, upright again.
    PlannedJob backs{request.document_name + " (faz 2)", request.format, {}, ticket};
    const bool reverse = request.reverse_backs, turned = !request.rotate_backs;
    backs.pages.add_made(2 * count, [=](std::size_t place) {
        const auto nth = static_cast<int>(place / 2);
        return booklet.side_page(reverse ? last - 1 - nth : first + nth, true, place, turned);
    });
    plan.jobs.push_back(std::move(backs));
    return plan;
}

}  // namespace

SheetPlan plan_sheets(const PageIndex& pages, const SheetsAsked& asked)
{
    SheetPlan plan{pages, asked};
    if (asked.booklet) {
        const Cut sheets = cut_out(
            static_cast<std::size_t>(booklet_sheet_count(static_cast<int>(pages.fronts.size() + pages.backs.size()))),
            asked.sheets);
        plan.first_sheet = static_cast<int>(sheets.first);
        plan.last_sheet = static_cast<int>(sheets.first + sheets.count);
        return plan;
    }
    const Cut fronts = cut_out(pages.fronts.size(), asked.sheets);
    const Cut backs = cut_out(pages.backs.size(), asked.sheets);
    plan.first_front = fronts.first;
    plan.fronts = fronts.count;
    plan.first_back = backs.first;
    plan.backs = backs.count;
    return plan;
}

PrintPlan plan_print(const SheetPlan& sheets, const PlanRequest& request)
{
    if (sheets.asked.booklet)
        return plan_booklet(sheets, request);
    const PageIndex& pages = sheets.pages;
    const DocumentKind document = sheets.asked.document;
    PrintPlan plan;
    if (request.sheet_order) {
        PlannedJob job{{}, request.format, {}, {}};
        // Front 1, back 1, front 2...
        job.pages.add_paired_run(pages.fronts, sheets.first_front, sheets.fronts,
                                 like_page(PageFile::fronts, document), pages.backs, sheets.first_back,
                                 sheets.backs, like_page(PageFile::backs, document));
        plan.jobs.push_back(std::move(job));
        return plan;
    }
    const JobTicket ticket =
        side_ticket(request.format, request.media, request.copies, document == DocumentKind::pdf);
    PlannedJob fronts{request.document_name + " (faz 1)", request.format, {}, ticket};
    fronts.pages.add_run(pages.fronts, sheets.first_front, sheets.fronts, false,
                         like_page(PageFile::fronts, document));
    plan.jobs.push_back(std::move(fronts));
    if (sheets.backs == 0)
        return plan;
    PlannedJob backs{request.document_name + " (faz 2)", request.format, {}, ticket};
    const Placement& back_placement = request.rotate_backs ? whole_sheet_turned : whole_sheet;
    // Last to first, the stack comes out so that the first back lands on
    // the first front: a front without a back gets a blank one, first.
    if (request.reverse_backs && sheets.fronts > sheets.backs) {
        const IndexedPage last_front = pages.fronts[sheets.first_front + sheets.fronts - 1];
        backs.pages.push_back(blank_page(document, request.blank_lines, static_cast<int>(last_front.offset),
                                         back_placement, true));
    }
    backs.pages.add_run(pages.backs, sheets.first_back, sheets.backs, request.reverse_backs,
                        like_page(PageFile::backs, document, back_placement));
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
            lines += page.file_lines();
    return lines;
}

std::int64_t planned_document_pages(const PrintPlan& plan)
{
    std::int64_t pages = 0;
    for (const PlannedJob& job : plan.jobs)
        pages += std::count_if(job.pages.begin(), job.pages.end(), [](const PlannedPage& page) {
            return std::holds_alternative<DocumentPage>(page.kind);
        });
    return pages;
}

std::int32_t planned_backs(const PrintPlan& plan)
{
    std::int32_t backs = 0;
    for (const PlannedJob& job : plan.jobs)
        backs += static_cast<std::int32_t>(std::count_if(job.pages.begin(), job.pages.end(),
                                                         [](const PlannedPage& page) { return page.in(PageFile::backs); }));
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
    return indexed_as(like, list[first + place]);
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

PlanTotals plan_totals(const SheetPlan& sheets, bool sheet_order)
{
    const DocumentKind document = sheets.asked.document;
    PlanTotals totals;
    if (sheets.asked.booklet) {
        const BookletPages booklet(sheets, false, 0);
        bool backs_printed = false;
        for (int sheet = sheets.first_sheet; sheet < sheets.last_sheet; ++sheet) {
            for (std::size_t place = 0; place < 4; ++place) {
                const PlannedPage page = booklet.side_page(sheet, place >= 2, place, false);
                totals.lines += page.file_lines();
                totals.document_pages += std::holds_alternative<DocumentPage>(page.kind) ? 1 : 0;
            }
            backs_printed = backs_printed || booklet.back_printed(sheet);
        }
        totals.sheets = sheets.booklet_sheets();
        totals.sides = sheets.booklet_sheets() + (sheet_order || backs_printed ? sheets.booklet_sheets() : 0);
        return totals;
    }
    if (document == DocumentKind::pdf) {
        totals.document_pages = static_cast<std::int64_t>(sheets.fronts + sheets.backs);
    } else {
        auto add_lines = [&](const PageList& list, std::size_t first, std::size_t count) {
            for (std::size_t at = first; at < first + count; ++at)
                totals.lines += list[at].lines;
        };
        add_lines(sheets.pages.fronts, sheets.first_front, sheets.fronts);
        add_lines(sheets.pages.backs, sheets.first_back, sheets.backs);
    }
    // As the split screen counts them: a text's back pages, a PDF
    // document's sheets (one a front page).
    totals.sheets = static_cast<std::int32_t>(document == DocumentKind::pdf ? sheets.fronts : sheets.backs);
    return totals;
}
