/*
 * Draws the whole run into one PDF file while the print image shows the progress. The counts start
 * from the sheet plan before the image goes up, since the image shows the totals. The plan's first
 * job then goes through a sheet writer whose bytes land in the replacement file, which is
 * committed once the writer has finished.
 */
#include "printing/print_to_file.h"

#include <string>
#include <string_view>

#include "console/console.h"
#include "console/pause.h"
#include "files/dos_file.h"
#include "files/replace_file.h"
#include "printing/plan_request.h"
#include "printing/print_failure.h"
#include "printing/print_plan.h"
#include "printing/print_progress.h"
#include "printing/print_screen.h"
#include "printing/run_setup.h"
#include "printing/send_job.h"
#include "printing/sheet_writer.h"
#include "run/run_state.h"

void print_to_file()
{
    check_sheet_range();
    const RunOptions& options = run_options();
    resolve_file_setup();
    const SheetPlan sheets = plan_run_sheets();
    start_print_counts(sheets);
    const PrintPlan plan = plan_run_jobs(sheets);
    show_print_screen();
    PageFiles files;
    files.open_for(plan.jobs.front());
    console_pause(0);  // the screen is up before the first page is drawn
    resolve_sheet_grid();

    ReplaceFile file;
    if (!file.open(options.output_path))
        output_file_failed(system_error_text(file.error()));
    {
        // In sheet order: each front, then the back behind it.
        std::unique_ptr<SheetWriter> writer = make_sheet_writer(
            run_setup, [&file](std::string_view bytes) { return file.write(bytes); },
            [&file] { output_file_failed(system_error_text(file.error())); }, progress_screen());
        send_job(plan.jobs.front(), files, *writer, progress_screen());
        // A system error on the file is reported ahead of the writer's own message, as it tells
        // why the bytes could not be written.
        if (std::string error = writer->finish(); !error.empty())
            output_file_failed(file.error() != 0 ? system_error_text(file.error()) : error);
    }
    // The block above has destroyed the writer, so it cannot add bytes after the commit.
    if (!file.commit())
        output_file_failed(system_error_text(file.error()));
    console_pause(0);  // the last progress is seen before the finish clears it
}
