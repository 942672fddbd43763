// The printing as data: which jobs go out, what each asks of the printer
// (its ticket: copies, paper, pinned options), and in each, which pages in
// which order and where each lands on its sheet; only the sheets asked for.
// Worked out by a pure function from the page index and what the run asked
// for; the sending loop only follows it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pdf/placement.h"
#include "print_server/job_ticket.h"
#include "print_server/printer_backend.h"
#include "run/run_state.h"
#include "run/sheet_range.h"

// Where a planned page comes from: a page of the front or back page file
// (where it starts, how many lines); a page of a PDF document (its number
// from 0, one line: the progress counts it once), copied as it stands; or
// a blank page in place of a back, which offset says whose: the front of
// its sheet, a page of the same page file or document (a text job's blank
// is that many empty lines, a PDF document's is the front's size).
enum class PageSource { fronts, backs, document, blank };

// A page at its place on the sheet.
struct PlannedPage {
    PageSource source = PageSource::blank;
    std::int64_t offset = 0;
    int lines = 0;
    Placement placement;

    bool operator==(const PlannedPage&) const = default;
};

struct PlannedJob {
    std::string title;  // "carta.txt (faz 1)"; empty for a file of the sheets
    JobFormat format = JobFormat::text;
    std::vector<PlannedPage> pages;
    JobTicket ticket;  // what a side's job asks of the printer (printing/side_ticket.h)
};

struct PrintPlan {
    std::vector<PlannedJob> jobs;
};

// What the plan depends on besides the pages.
struct PlanRequest {
    std::string document_name;
    JobFormat format = JobFormat::text;
    bool reverse_backs = false;  // the backs last to first, behind a blank when fronts outnumber them
    bool sheet_order = false;    // one job, front 1, back 1, front 2... (a file of the sheets)
    int blank_lines = 0;         // the lines of a blank page: a page file's page
    SheetRange sheets{};         // only these sheets: their fronts and their backs
    int copies = 1;              // of each side's job; a file of the sheets has one
    std::string media{};         // the paper a PDF side's job is drawn for
    bool rotate_backs = false;   // each back (a blank one too) turned half a turn on its sheet
};

// To a printer: the fronts' job, then the backs' job unless there are no
// backs (among the sheets asked for). In sheet order: one job of every
// page, each upright (the backs neither reversed nor turned: a file of the
// sheets is for looking at, or for a printer that prints both sides
// itself). A range of sheets must lie within the document (sheets_within).
// The pages of an index of a PDF document's pages are document pages.
PrintPlan plan_print(const PageIndex& pages, const PlanRequest& request);

// The document's sheets: one a front page.
int document_sheets(const PageIndex& pages);
// True when the document has every sheet of the range.
bool sheets_within(const PageIndex& pages, const SheetRange& sheets);

// The lines of the page-file pages in the plan: what the progress counts
// (a blank page counts for nothing).
std::int64_t planned_lines(const PrintPlan& plan);
// The back pages of the page files in the plan.
std::int32_t planned_backs(const PrintPlan& plan);
// The sheets the print screen counts, as the split screen counts them:
// the back pages of the page files, or a PDF document's sheets (one a
// front page).
std::int32_t planned_sheets(const PrintPlan& plan);
