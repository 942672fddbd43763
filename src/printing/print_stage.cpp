#include "printing/print_stage.h"

#include <string>

#include "console/console.h"
#include "console/pause.h"
#include "pdf/pdf_sheets.h"
#include "print_server/printer.h"
#include "layout/page_layout.h"
#include "printing/paper_path_setup.h"
#include "printing/print_failure.h"
#include "printing/print_plan.h"
#include "printing/print_progress.h"
#include "printing/print_screen.h"
#include "printing/send_job.h"
#include "printing/shared_printer.h"
#include "printing/sheet_grid.h"
#include "printing/sheet_writer.h"
#include "printing/turn_screen.h"
#include "printing/wait_for_printer.h"
#include "run/run_state.h"

namespace {

// The paper --media names as the printer lists it, else the printer's
// default; a printer that names no paper: the one asked for, else the
// system's. A paper the printer does not list ends the run.
Paper paper_on_printer()
{
    const RunOptions& options = run_options();
    Paper paper;
    switch (printer_paper(options.media_name, paper)) {
    case PaperAnswer::listed:
        break;
    case PaperAnswer::not_listed:
        paper_failed(options.media_name);
    case PaperAnswer::not_said:
        paper = options.asked_paper;
        break;
    }
    return paper;
}

// A PDF document's own pages go to any printer but one that takes text
// (a raw queue would print the PDF's bytes as text), unless told to send
// them anyway; the jobs name the paper --media asks for, if any, else the
// printer fits the pages to its own as it fits any PDF.
void check_document_destination()
{
    const RunOptions& options = run_options();
    if (options.side_format == SideFormat::automatic && printer_takes_text())
        text_printer_failed();
    if (!options.media_name.empty())
        run_setup.job_media = paper_on_printer().name;
}

// The paper that sheets are drawn for, which each job names.
void resolve_sheet_paper()
{
    run_setup.sheet_paper = paper_on_printer();
    run_setup.job_media = run_setup.sheet_paper.name;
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
        // A booklet's sheets are drawn for the printer's paper, the
        // document's pages placed on them.
        if (options.booklet)
            resolve_sheet_paper();
        return JobFormat::pdf;
    }
    bool pdf = options.side_format == SideFormat::pdf ||
               (options.side_format == SideFormat::automatic && !printer_takes_text());
    if (!pdf && options.booklet)
        booklet_failed();
    if (!pdf)
        return JobFormat::text;
    std::string reason;
    if (!pdf_font_available(reason))
        pdf_failed(reason);
    resolve_sheet_paper();
    return JobFormat::pdf;
}

// The plan the run's options ask for, in the format, on the paper and by
// the paper path resolved so far.
PlanRequest side_request()
{
    const RunOptions& options = run_options();
    const PaperPath& path = run_setup.paper_path;
    return {.document_name = document_name,
            .format = run_setup.format,
            .reverse_backs = path.reverse_backs,
            .blank_lines = page_file_page_lines(),
            .sheets = options.sheets,
            .copies = options.copies,
            .media = run_setup.job_media,
            .rotate_backs = path.rotate_backs,
            .booklet = options.booklet,
            .signature_sheets = options.signature_sheets};
}

// Sends one planned job as one print job and completes it.
void print_job(const PlannedJob& job, PageFiles& files)
{
    files.open_for(job);
    printer_stream_title(job.title);
    printer_stream_format(job.format, job.ticket);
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

void resolve_run_setup()
{
    run_setup.destination = printer_destination();
    run_setup.document_pages = page_index.document;
    run_setup.format = choose_job_format();
    run_setup.paper_path = resolve_paper_path(run_setup.destination, run_setup.format);
}

void show_side(const char* side)
{
    show_print_screen();
    console_goto(side_column, side_row);
    console_print(side);
    console_pause(0);
}

PrintEnd print_sides(const PrintPlan& plan)
{
    count_planned(plan);
    PageFiles files;
    for (std::size_t at = 0; at < plan.jobs.size(); ++at) {
        if (at > 0) {
            console_put_image(turn_screen());
            if (wait_for_printer() == WaitChoice::escape)
                return PrintEnd::escaped;
            show_side("2");
            // The side before has printed: what else went through the
            // printer since is known now, before this side is sent.
            const SharedPrinter shared = check_shared_printer();
            if (shared == SharedPrinter::escape)
                return PrintEnd::escaped;
            if (shared == SharedPrinter::seen)
                show_side("2");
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
    // What is to be printed is on the print screen from the first side on;
    // the pages are the same whatever format the printer will take.
    count_planned(plan_print(page_index, side_request()));
    if (wait_for_printer() == WaitChoice::escape)
        return PrintEnd::escaped;
    show_side("1");
    resolve_run_setup();
    if (run_setup.format == JobFormat::pdf && !run_setup.document_pages)
        measure_sheet_grid();
    const PrintPlan plan = plan_print(page_index, side_request());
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
