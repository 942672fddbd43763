/*
 * Turns the run's options and setup into a print plan and leaves its totals in the shared
 * counters.
 */
#include "printing/run_plan.h"

#include "layout/page_layout.h"
#include "run/run_state.h"

PrintPlan plan_run(bool sheet_order)
{
    const RunOptions& options = run_options();
    // The format here and landscape_sheets below are read from run_setup as they stand, so both
    // must be settled before the call.
    PlanRequest request{document_name, run_setup.format, options.reverse_backs, sheet_order,
                        page_file_page_lines()};
    request.booklet = options.booklet;
    request.signature_sheets = options.signature_sheets;
    request.landscape_sheets = run_setup.landscape_sheets;
    PrintPlan plan = plan_print(page_index, request);
    counters.lines_to_print = planned_lines(plan);
    counters.sides_to_print = planned_sides(plan);
    counters.booklet_sheets = plan.booklet_sheets;
    return plan;
}
