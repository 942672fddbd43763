// What the run asks of the plan: the sheets, from its options and its
// document, before the destination is known; then how they go out, from
// its options and its setup, once that is resolved. One request for the
// printer, the file of the sheets and the test sheets alike.
#pragma once

#include "printing/print_plan.h"

// The sheets the options ask for, out of the run's page index.
SheetPlan plan_run_sheets();
// How the sheets go out, once the setup is resolved.
PlanRequest plan_request();
// The jobs of the sheets, by plan_request().
PrintPlan plan_run_jobs(const SheetPlan& sheets);
