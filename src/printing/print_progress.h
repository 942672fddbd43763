// The progress of the printing on the print image: the bar, the sheets
// still to come and the percentage, from the run's counters.
#pragma once

#include "printing/print_plan.h"
#include "printing/send_progress.h"

// Share of the plan's lines (a booklet's sides) sent so far, in per cent;
// worked out for every line and every side.
extern float percent_done;

// The totals (plan_totals) of the plan of the sheets into the counters: the lines of its
// pages (lines_to_print), its sheets (sheets_to_print) and a booklet's
// sides (sides_to_print, else 0).
void count_planned(const PrintPlan& sheets);

// Works out sheets_remaining and percent_done from the counters
// (lines_printed of lines_to_print, or a booklet's sides_printed of
// sides_to_print; sheets_to_print) and writes the bar and both figures on
// the print image.
void show_print_progress();

// The side of the page that goes out, at its field: "1" for a front, "2"
// for a back.
void show_page_side(bool front);

// The observer of the jobs sent: each line of a page file (or a PDF
// document's page, worth its lines) counted in lines_printed, each side
// in sides_printed, with the progress shown; a page's side at its field
// as it starts.
SendProgress& progress_screen();
