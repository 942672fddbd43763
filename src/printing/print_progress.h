// The progress of the printing on the print image: the bar, the sheets
// still to come and the percentage, from the run's counters.
#pragma once

// Share of the plan's lines (a booklet's sides) sent so far, in per cent;
// worked out for every line and every side.
extern float percent_done;

// Works out sheets_remaining and percent_done from the counters
// (lines_printed of lines_to_print, sheet_count; a booklet's sides_printed
// of sides_to_print, booklet_sheets) and writes the bar and both figures
// on the print image.
void show_print_progress();
