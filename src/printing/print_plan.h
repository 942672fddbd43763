// The printing as data: which jobs go out, what each asks of the printer
// (its ticket: copies, paper, pinned options), and in each, which pages in
// which order, where each lands on its sheet and which pages share a side
// (a booklet's two halves); only the sheets asked for. Worked out by pure
// functions in two steps, each once a run: the sheets asked for, cut out of
// the page index before the destination is known (what the screens count),
// then their jobs once the setup is resolved. The sending loop only follows
// the jobs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "files/document_kind.h"
#include "pdf/placement.h"
#include "print_server/job_ticket.h"
#include "print_server/printer_backend.h"
#include "run/page_files.h"
#include "run/place_iterator.h"
#include "run/sheet_range.h"

// Which page file a page of the page files is in.
enum class PageFile : std::uint8_t { fronts, backs };

// A page of a page file: where it starts in the file and its lines.
struct FilePage {
    std::int64_t offset = 0;
    int lines = 0;
    PageFile file = PageFile::fronts;

    bool operator==(const FilePage&) const = default;
};
// A page of the PDF document, by its number from 0, copied as it stands.
struct DocumentPage {
    int number = 0;

    bool operator==(const DocumentPage&) const = default;
};
// A text's blank page in place of a back: so many empty lines in a text
// job (a page file's page), a blank drawn page in a PDF one.
struct BlankPage {
    int lines = 0;

    bool operator==(const BlankPage&) const = default;
};
// A PDF document's blank page in place of a back: the size of the
// document's page it stands for (its number from 0).
struct DocumentBlank {
    int size_of = 0;

    bool operator==(const DocumentBlank&) const = default;
};

// A page at its place on the sheet, of one of the kinds above. A page goes
// on a side of its own unless it shares the side of the page before it.
struct PlannedPage {
    std::variant<FilePage, DocumentPage, BlankPage, DocumentBlank> kind;
    Placement placement;
    bool on_back = false;      // on the back of its sheet: the side field shows "2"
    bool shares_side = false;  // on the same side as the page before it

    bool blank() const
    {
        return std::holds_alternative<BlankPage>(kind) || std::holds_alternative<DocumentBlank>(kind);
    }
    // A page of that page file.
    bool in(PageFile file) const
    {
        const FilePage* page = std::get_if<FilePage>(&kind);
        return page != nullptr && page->file == file;
    }
    // The lines of a page file's page; none of any other.
    int file_lines() const
    {
        const FilePage* page = std::get_if<FilePage>(&kind);
        return page != nullptr ? page->lines : 0;
    }

    bool operator==(const PlannedPage&) const = default;
};

// A job's pages in order, each worked out from the page index when it is
// asked for: the pages of a whole side are a run of the index (or pages
// made from their place), not a record each, so a plan costs the same for
// ten pages as for a hundred thousand. A page added on its own is kept as
// it is.
class PlannedPages {
public:
    // The pages first to first + count - 1 of a list of the index, first
    // to last or last to first, each as like says (its kind, placement
    // and side; where it starts and its lines, or its number, are the list's).
    void add_run(const PageList& list, std::size_t first, std::size_t count, bool last_to_first,
                 const PlannedPage& like);
    // The same run of pages in order, each followed by the page of another
    // list at the same place while that list has one (front 1, back 1,
    // front 2...), each of those as paired_like says.
    void add_paired_run(const PageList& list, std::size_t first, std::size_t count, const PlannedPage& like,
                        const PageList& paired, std::size_t paired_first, std::size_t paired_count,
                        const PlannedPage& paired_like);
    // So many pages, each made from its place among them when asked for
    // (a booklet's sides, from the sheet it lands on).
    void add_made(std::size_t count, std::function<PlannedPage(std::size_t)> make);
    void push_back(const PlannedPage& page);

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    PlannedPage operator[](std::size_t at) const;
    PlannedPage back() const { return (*this)[size_ - 1]; }

    using const_iterator = PlaceIterator<PlannedPages, PlannedPage>;
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size_}; }

private:
    // Some pages of a list of the index (shared with it, not copied),
    // pages made when asked for, or pages kept as they are.
    struct Run {
        PageList list;
        std::size_t first = 0;
        std::size_t count = 0;
        PlannedPage like;
        PlannedPage at(std::size_t place) const;
    };
    struct Stretch {
        bool from_list = false;
        Run run;
        bool last_to_first = false;
        Run paired;  // its pages come between the run's, while it has any
        std::function<PlannedPage(std::size_t)> make;
        std::size_t made = 0;
        std::vector<PlannedPage> pages;
        std::size_t size() const
        {
            return from_list ? run.count + paired.count : make ? made : pages.size();
        }
        PlannedPage at(std::size_t place) const;
    };
    std::vector<Stretch> stretches_;
    std::size_t size_ = 0;
};

struct PlannedJob {
    std::string title;  // "carta.txt (faz 1)"; empty for a file of the sheets
    JobFormat format = JobFormat::text;
    PlannedPages pages;
    JobTicket ticket;  // what a side's job asks of the printer (printing/side_ticket.h)
};

// Which sheets are asked for, known from the options and the document
// before the destination is.
struct SheetsAsked {
    SheetRange sheets{};  // only these sheets: their fronts and their backs
    // Two pages a side on sheets that fold into a booklet, in signatures of
    // so many sheets (0: one signature of every sheet).
    bool booklet = false;
    int signature_sheets = 0;
    DocumentKind document = DocumentKind::text;  // a PDF's pages are document pages
};

// The sheets asked for, cut out of the page index once: the plan's first
// half, made before the destination is known. What the screens show of the
// print is read from it (plan_totals); the jobs are laid out from it
// (plan_print).
struct SheetPlan {
    PageIndex pages;  // shares the index's pages
    SheetsAsked asked;
    // Pages one a side: the fronts of the sheets, and the backs they have.
    std::size_t first_front = 0, fronts = 0;
    std::size_t first_back = 0, backs = 0;
    // A booklet: its sheets first_sheet to last_sheet - 1 (from 0) of the
    // booklet of every page.
    int first_sheet = 0, last_sheet = 0;

    int booklet_sheets() const { return last_sheet - first_sheet; }
};

struct PrintPlan {
    std::vector<PlannedJob> jobs;
};

// How the sheets go out, once the setup is resolved.
struct PlanRequest {
    std::string document_name;
    JobFormat format = JobFormat::text;
    bool reverse_backs = false;  // the backs last to first, behind a blank when fronts outnumber them
    bool sheet_order = false;    // one job, front 1, back 1, front 2... (a file of the sheets)
    int blank_lines = 0;         // the lines of a blank page: a page file's page
    int copies = 1;              // of each side's job; a file of the sheets has one
    std::string media{};         // the paper a PDF side's job is drawn for
    bool rotate_backs = false;   // each back (a blank one too) turned half a turn on its sheet
    // The sheets are drawn landscape (a booklet's file of the sheets), not
    // upright as they go through a printer.
    bool landscape_sheets = false;
};

// The sheets asked for, out of the page index. A range of sheets must lie
// within the document (sheets_within); for a booklet it counts the
// booklet's sheets.
SheetPlan plan_sheets(const PageIndex& pages, const SheetsAsked& asked);

// The jobs of those sheets. To a printer: the fronts' job, then the backs'
// job unless there are no backs (among the sheets asked for). In sheet
// order: one job of every page, each upright (the backs neither reversed
// nor turned: a file of the sheets is for looking at, or for a printer
// that prints both sides itself). The pages of a PDF document's index are
// document pages.
//
// A booklet: the sheets of the imposition (booklet_imposition.h), the
// document's page N being the Nth page of the page files (the odd ones the
// fronts', the even ones the backs') or of the PDF document, a page past
// its end blank. Each side holds its left page, then its right one, which
// shares the side, each upright in its half of the sheet turned landscape:
// on sheets drawn landscape, side by side; on sheets drawn upright, one
// above the other, the landscape sheet turned a quarter clockwise (its left
// half on top, each page turned a quarter). In sheet order, for a printer
// that prints both sides and turns the sheet on its short edge: front 1,
// back 1, front 2... To a printer: every front, then every back (last to
// first with reverse_backs), each back turned end over end, and turned once
// more (upright again) with rotate_backs; no backs' job when every back is
// blank.
PrintPlan plan_print(const SheetPlan& sheets, const PlanRequest& request);

// The document's sheets: one a front page, or for a booklet one every four
// pages.
int document_sheets(const PageIndex& pages, bool booklet);
// True when the document has every sheet of the range.
bool sheets_within(const PageIndex& pages, const SheetRange& sheets, bool booklet);

// The lines of the page-file pages in the plan (a blank page has none),
// and the PDF document's pages in it: what the progress counts.
std::int64_t planned_lines(const PrintPlan& plan);
std::int64_t planned_document_pages(const PrintPlan& plan);
// The back pages of the page files in the plan.
std::int32_t planned_backs(const PrintPlan& plan);
// The sides of sheets the plan sends: what a booklet's progress counts.
std::int64_t planned_sides(const PrintPlan& plan);

// What the print screen and the progress count, known before the
// destination is, from the sheets asked for (the same for any paper path):
// the lines of their page-file pages (as planned_lines), the PDF
// document's pages on them (as planned_document_pages), their sheets as
// the split screen counts them (a text's back pages, a PDF document's
// fronts, a booklet's sheets) and a booklet's sides as they go out (0 for
// pages one a side): in sheet order every side, to a printer no backs'
// sides when every back is blank.
struct PlanTotals {
    std::int64_t lines = 0;
    std::int64_t document_pages = 0;
    std::int32_t sheets = 0;
    std::int64_t sides = 0;
};
PlanTotals plan_totals(const SheetPlan& sheets, bool sheet_order);
