#include "printing/print_stage.h"

#include <string>
#include <string_view>

#include "console/console.h"
#include "console/pause.h"
#include "print_server/printer.h"
#include "printing/plan_request.h"
#include "printing/print_failure.h"
#include "printing/print_plan.h"
#include "printing/print_progress.h"
#include "printing/print_screen.h"
#include "printing/run_setup.h"
#include "printing/send_job.h"
#include "printing/shared_printer.h"
#include "printing/sheet_writer.h"
#include "printing/turn_screen.h"
#include "printing/wait_for_printer.h"
#include "run/run_state.h"

namespace {

// Sends one planned job as one print job and completes it. The job opens
// as its first bytes are ready: a side that fails before (a PDF
// document's pages that cannot be copied) leaves no job on the server.
void print_job(const PlannedJob& job, PageFiles& files)
{
    files.open_for(job);
    bool opened = false;
    auto sink = [&job, &opened](std::string_view bytes) {
        if (!opened && !printer_open_job(job.title, job.format, job.ticket))
            return false;
        opened = true;
        return printer_stream_write(bytes);
    };
    {
        std::unique_ptr<SheetWriter> writer =
            make_sheet_writer(run_setup, sink, [] { printer_failed(); }, progress_screen());
        send_job(job, files, *writer, progress_screen());
        // A side short of its PDF is never completed: the run's end
        // cancels the job it leaves open.
        if (std::string error = writer->finish(); !error.empty())
            pdf_failed(side_writer_error_text(run_document_kind, document_name, error));
    }
    if (!printer_stream_flush())
        printer_failed();
}

}  // namespace

void show_side(bool front)
{
    show_print_screen();
    show_page_side(front);
    console_pause(0);
}

PrintEnd print_sides(const PrintPlan& plan)
{
    PageFiles files;
    for (std::size_t at = 0; at < plan.jobs.size(); ++at) {
        if (at > 0) {
            console_put_image(turn_screen());
            if (wait_for_printer() == WaitChoice::escape)
                return PrintEnd::escaped;
            show_side(false);
            // The side before has printed: what else went through the
            // printer since is known now, before this side is sent.
            const SharedPrinter shared = check_shared_printer();
            if (shared == SharedPrinter::escape)
                return PrintEnd::escaped;
            if (shared == SharedPrinter::seen)
                show_side(false);
        }
        print_job(plan.jobs[at], files);
    }
    // The last progress goes out before what follows clears the screen; a
    // put-off update would be lost.
    console_pause(0);
    // The run does not wait for the back side's job; one that the printer
    // has already cancelled or given up on is still reported.
    check_last_job();
    return PrintEnd::printed;
}

PrintEnd print_both_sides()
{
    check_sheet_range();
    // What is to be printed is on the print screen from the first side on,
    // before the printer is spoken to: the sheets and their pages are the
    // same whatever the printer takes.
    const SheetPlan sheets = plan_run_sheets();
    start_print_counts(sheets);
    if (wait_for_printer() == WaitChoice::escape)
        return PrintEnd::escaped;
    show_side(true);
    resolve_run_setup();
    resolve_sheet_grid();
    const PrintPlan plan = plan_run_jobs(sheets);
    if (print_sides(plan) == PrintEnd::escaped)
        return PrintEnd::escaped;
    // One side carried every page: no "Ok".
    if (plan.jobs.size() > 1) {
        console_goto(1, 22);
        console_print("Ok");
        console_pause(0);  // "Ok" is seen before the finish clears the screen
    }
    return PrintEnd::printed;
}
