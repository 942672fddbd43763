#include "printing/plan_request.h"

#include "run/page_layout.h"
#include "run/page_files.h"
#include "run/run_state.h"

SheetPlan plan_run_sheets()
{
    const RunOptions& options = run_options();
    return plan_sheets(page_index, {.sheets = options.sheets,
                                    .booklet = options.booklet,
                                    .signature_sheets = options.signature_sheets,
                                    .document = run_document_kind});
}

PlanRequest plan_request()
{
    const RunOptions& options = run_options();
    const PaperPath& path = run_setup.paper_path;
    const bool to_file = !options.output_path.empty();
    return {.document_name = document_name,
            .format = run_setup.format,
            .reverse_backs = path.reverse_backs,
            .sheet_order = to_file,
            .blank_lines = page_file_page_lines(),
            // A file of the sheets has one copy.
            .copies = to_file ? 1 : options.copies,
            .media = run_setup.job_media,
            .rotate_backs = path.rotate_backs,
            .landscape_sheets = run_setup.landscape_sheets};
}

PrintPlan plan_run_jobs(const SheetPlan& sheets) { return plan_print(sheets, plan_request()); }
