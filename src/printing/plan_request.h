// What the run asks of the plan, from its options, its document and its
// setup: one request for the printer, the file of the sheets and the test
// sheets alike.
#pragma once

#include "printing/print_plan.h"

// The sheets asked for in sheet order, each front and its back: known
// from the options and the document, before the destination is.
PlanRequest sheet_request();
// The whole request, once the setup is resolved.
PlanRequest plan_request();

// The plan of the sheets, for the totals on the screen (plan_totals);
// then the plan of the jobs, once the setup is resolved.
PrintPlan plan_run_sheets();
PrintPlan plan_run_jobs();
