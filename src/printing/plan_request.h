// What the run asks of the plan, from its options, its document and its
// setup: one request for the printer, the file of the sheets and the test
// sheets alike.
#pragma once

#include "printing/print_plan.h"

// Which pages on which sheets: known from the options and the document,
// before the destination is.
SheetRequest sheet_request();
// The whole request, once the setup is resolved.
PlanRequest plan_request();

// The plan's sheets, for the totals on the screen; then its jobs, once
// the setup is resolved.
SheetPlan plan_run_sheets();
PrintPlan plan_run_jobs(const SheetPlan& sheets);
