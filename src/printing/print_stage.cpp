#include "printing/print_stage.h"

#include <string>

#include "console/console.h"
#include "console/pause.h"
#include "pdf/pdf_sheets.h"
#include "print_server/printer.h"
#include "layout/page_layout.h"
#include "printing/print_failure.h"
#include "printing/print_plan.h"
#include "printing/print_screen.h"
#include "printing/send_job.h"
#include "printing/sheet_grid.h"
#include "printing/sheet_writer.h"
#include "printing/turn_screen.h"
#include "printing/wait_for_printer.h"
#include "run/run_state.h"

namespace {

// A PDF document's own pages go to any printer but one that takes text
// (a raw queue would print the PDF's bytes as text), unless told to send
// them anyway; the jobs name the paper --media asks for, if any, else the
// printer fits the pages to its own as it fits any PDF.
void check_document_destination()
{
    const RunOptions& options = run_options();
    if (options.side_format == SideFormat::automatic && printer_takes_text())
        text_printer_failed();
    if (options.media_name.empty())
        return;
    Paper paper;
    switch (printer_paper(options.media_name, paper)) {
    case PaperAnswer::listed:
        run_setup.job_media = paper.name;
        break;
    case PaperAnswer::not_listed:
        paper_failed(options.media_name);
    case PaperAnswer::not_said:
        run_setup.job_media = options.asked_paper.name;
        break;
    }
}

// What the sides go out as: the text itself for a printer that takes it
// (or when told to), else PDF pages for the printer's paper, drawn in a
// font that must be there before anything is sent; a PDF document's own
// pages as PDF.
JobFormat choose_job_format()
{
    const RunOptions& options = run_options();
    if (run_setup.document_pages) {
        check_document_destination();
        return JobFormat::pdf;
    }
    bool pdf = options.side_format == SideFormat::pdf ||
               (options.side_format == SideFormat::automatic && !printer_takes_text());
    if (!pdf)
        return JobFormat::text;
    std::string reason;
    if (!pdf_font_available(reason))
        pdf_failed(reason);
    switch (printer_paper(options.media_name, run_setup.sheet_paper)) {
    case PaperAnswer::listed:
        break;
    case PaperAnswer::not_listed:
        paper_failed(options.media_name);
    case PaperAnswer::not_said:
        // A printer that names no paper: the one asked for, else the system's.
        run_setup.sheet_paper = run_options().asked_paper;
        break;
    }
    measure_sheet_grid();
    run_setup.job_media = run_setup.sheet_paper.name;
    return JobFormat::pdf;
}

// What is kept for both sides: the destination by name, the pages' kind,
// the format, the paper and the grid.
void resolve_run_setup()
{
    run_setup.destination = printer_destination();
    run_setup.document_pages = page_index.document;
    run_setup.format = choose_job_format();
}

// The print image for the side, up on the terminal before the printer is
// spoken to, which can take a while.
void show_side(const char* side)
{
    show_print_screen();
    console_goto(side_column, side_row);
    console_print(side);
    console_pause(0);
}

// Sends one planned job as one print job and completes it.
void print_job(const PlannedJob& job, PageFiles& files)
{
    files.open_for(job);
    printer_stream_title(job.title);
    printer_stream_format(job.format, run_setup.job_media);
    {
        std::unique_ptr<SheetWriter> writer =
            make_sheet_writer(run_setup, printer_stream_write, [] { printer_failed(); });
        send_job(job, files, *writer);
        // A side short of its PDF is never completed: the run's end
        // cancels the job it leaves open.
        if (std::string error = writer->finish(); !error.empty())
            pdf_failed((run_setup.document_pages ? "error al copiar las paginas de " + document_name
                                                 : std::string("error al dibujar las paginas")) +
                       ": " + error);
    }
    if (!printer_stream_flush())
        printer_failed();
}

}  // namespace

PrintEnd print_both_sides()
{
    if (wait_for_printer() == WaitChoice::escape)
        return PrintEnd::escaped;
    show_side("1");
    resolve_run_setup();
    const RunOptions& options = run_options();
    const PrintPlan plan = plan_print(
        page_index, {document_name, run_setup.format, options.reverse_backs, false, page_file_page_lines()});
    counters.lines_to_print = planned_lines(plan);

    PageFiles files;
    for (std::size_t at = 0; at < plan.jobs.size(); ++at) {
        if (at > 0) {
            console_put_image(turn_screen());
            if (wait_for_printer() == WaitChoice::escape)
                return PrintEnd::escaped;
            show_side("2");
        }
        print_job(plan.jobs[at], files);
    }
    if (plan.jobs.size() == 1) {
        // One side carried every page. The last progress goes out before
        // the finish clears the screen; a put-off update would be lost.
        console_pause(0);
        check_last_job();
        return PrintEnd::printed;
    }
    // The run does not wait for the back side's job; one that the printer
    // has already cancelled or given up on is still reported.
    check_last_job();
    console_goto(1, 22);
    console_print("Ok");
    console_pause(0);  // as above: the last progress and "Ok" are seen
    return PrintEnd::printed;
}
