#include "printing/print_to_file.h"

#include <string>
#include <string_view>

#include "console/console.h"
#include "console/pause.h"
#include "files/dos_file.h"
#include "files/replace_file.h"
#include "layout/page_layout.h"
#include "print_server/printer.h"
#include "printing/print_failure.h"
#include "printing/print_plan.h"
#include "printing/print_progress.h"
#include "printing/print_screen.h"
#include "printing/send_job.h"
#include "printing/sheet_grid.h"
#include "printing/sheet_writer.h"
#include "run/run_state.h"

namespace {

// The paper the file's sheets are drawn for, as the printer path would draw
// them: the default destination's (the one --media names, if it lists it)
// with its margins; else the paper asked for, the system's without --media,
// with the margins printers commonly report, so the file shows what a
// printer can print whole.
Paper file_paper()
{
    const RunOptions& options = run_options();
    Paper paper;
    if (printer_paper(options.media_name, paper) == PaperAnswer::listed)
        return paper;
    return with_common_margins(options.asked_paper);
}

}  // namespace

void print_to_file()
{
    check_sheet_range();
    const RunOptions& options = run_options();
    run_setup.format = JobFormat::pdf;
    run_setup.document_pages = page_index.document;
    run_setup.sheet_paper = file_paper();
    // A booklet's sheets lie landscape, as a printer that prints both
    // sides and turns them on the short edge takes them.
    run_setup.landscape_sheets = options.booklet;
    const PrintPlan plan = plan_print(page_index, {.document_name = document_name,
                                                   .format = run_setup.format,
                                                   .sheet_order = true,
                                                   .blank_lines = page_file_page_lines(),
                                                   .sheets = options.sheets,
                                                   .booklet = options.booklet,
                                                   .signature_sheets = options.signature_sheets,
                                                   .landscape_sheets = run_setup.landscape_sheets});
    count_planned(plan);
    show_print_screen();
    PageFiles files;
    files.open_for(plan.jobs.front());
    console_pause(0);  // the screen is up before the first page is drawn
    if (!run_setup.document_pages)
        measure_sheet_grid();

    ReplaceFile file;
    if (!file.open(options.output_path))
        output_file_failed(system_error_text(file.error()));
    {
        // In sheet order: each front, then the back behind it.
        std::unique_ptr<SheetWriter> writer = make_sheet_writer(
            run_setup, [&file](std::string_view bytes) { return file.write(bytes); },
            [&file] { output_file_failed(system_error_text(file.error())); });
        send_job(plan.jobs.front(), files, *writer);
        if (std::string error = writer->finish(); !error.empty())
            output_file_failed(file.error() != 0 ? system_error_text(file.error()) : error);
    }
    if (!file.commit())
        output_file_failed(system_error_text(file.error()));
    console_pause(0);  // the last progress is seen before the finish clears it
}
