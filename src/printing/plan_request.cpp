#include "printing/plan_request.h"

#include "layout/page_layout.h"
#include "run/page_files.h"
#include "run/run_state.h"

SheetRequest sheet_request()
{
    const RunOptions& options = run_options();
    // The test sheets are the whole test, once.
    const bool whole = options.test_sheets;
    return {.document = run_document_kind,
            .blank_lines = page_file_page_lines(),
            .sheets = whole ? SheetRange{} : options.sheets,
            .booklet = options.booklet,
            .signature_sheets = options.signature_sheets,
            .landscape_sheets = run_setup.landscape_sheets};
}

PlanRequest plan_request()
{
    const RunOptions& options = run_options();
    const SheetRequest sheets = sheet_request();
    const PaperPath& path = run_setup.paper_path;
    const bool to_file = !options.output_path.empty();
    return {.document_name = document_name,
            .format = run_setup.format,
            .reverse_backs = path.reverse_backs,
            .sheet_order = to_file,
            .blank_lines = sheets.blank_lines,
            .sheets = sheets.sheets,
            // A file of the sheets has one copy.
            .copies = to_file || options.test_sheets ? 1 : options.copies,
            .media = run_setup.job_media,
            .rotate_backs = path.rotate_backs,
            .booklet = sheets.booklet,
            .signature_sheets = sheets.signature_sheets,
            .landscape_sheets = sheets.landscape_sheets,
            .document = sheets.document};
}

SheetPlan plan_run_sheets() { return plan_sheets(page_index, sheet_request()); }

PrintPlan plan_run_jobs(const SheetPlan& sheets) { return plan_jobs(sheets, plan_request()); }
