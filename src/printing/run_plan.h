// The plan of this run, from what it asked for and what it resolved (the
// format, the way the sheets are drawn), with the counters that the
// progress counts down set for it.
#pragma once

#include "printing/print_plan.h"

// The plan for the printer's sides, or in sheet order for a file of the
// sheets. Sets lines_to_print, sides_to_print and booklet_sheets.
PrintPlan plan_run(bool sheet_order);
