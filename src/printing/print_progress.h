// The progress of the printing on the print image: the bar, the sheets
// still to come and the percentage, from the run's counters.
#pragma once

#include "printing/print_plan.h"
#include "printing/send_progress.h"

// Share of the plan's lines (a booklet's sides) sent so far, in per cent;
// worked out for every line and every side.
extern float percent_done;

// What the progress goes by: the page files' lines sent, the PDF
// document's pages sent, or a booklet's sides.
enum class ProgressBy { lines, document_pages, sides };

// A print of the sheets starts its counts from them: what is to be
// printed (plan_totals: lines_to_print, document_pages_to_print,
// sheets_to_print and a booklet's sides_to_print), nothing printed yet;
// the progress of its jobs (progress_screen) goes by a booklet's sides,
// else by a PDF document's pages, else by lines.
void start_print_counts(const SheetPlan& sheets);

// Works out sheets_remaining and percent_done from the counters (what is
// printed of what is to be, by lines, document pages or sides;
// sheets_to_print) and writes the bar and both figures on the print image.
void show_print_progress(ProgressBy by);

// The side of the page that goes out, at its field: "1" for a front, "2"
// for a back.
void show_page_side(bool front);

// The observer of the jobs sent: each line of a page file counted in
// lines_printed, each PDF document's page in document_pages_printed, each
// side in sides_printed, with the progress shown; a page's side at its
// field as it starts.
SendProgress& progress_screen();
