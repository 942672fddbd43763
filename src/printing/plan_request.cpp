#include "printing/plan_request.h"

#include "layout/page_layout.h"
#include "run/page_files.h"
#include "run/run_state.h"

PlanRequest sheet_request()
{
    const RunOptions& options = run_options();
    return {.document_name = document_name,
            .sheet_order = true,
            .blank_lines = page_file_page_lines(),
            .sheets = options.sheets,
            .booklet = options.booklet,
            .signature_sheets = options.signature_sheets,
            .landscape_sheets = run_setup.landscape_sheets,
            .document = run_document_kind};
}

PlanRequest plan_request()
{
    const RunOptions& options = run_options();
    PlanRequest request = sheet_request();
    const PaperPath& path = run_setup.paper_path;
    const bool to_file = !options.output_path.empty();
    request.format = run_setup.format;
    request.reverse_backs = path.reverse_backs;
    request.rotate_backs = path.rotate_backs;
    request.sheet_order = to_file;
    // A file of the sheets has one copy.
    request.copies = to_file ? 1 : options.copies;
    request.media = run_setup.job_media;
    return request;
}

PrintPlan plan_run_sheets() { return plan_print(page_index, sheet_request()); }

PrintPlan plan_run_jobs() { return plan_print(page_index, plan_request()); }
