#include "printing/run_setup.h"

#include <string>

#include "pdf/pdf_sheets.h"
#include "print_server/printer.h"
#include "printing/paper_path_setup.h"
#include "printing/print_failure.h"
#include "printing/print_messages.h"
#include "printing/sheet_grid.h"
#include "run/run_state.h"

namespace {

bool document_is_pdf() { return run_document_kind == DocumentKind::pdf; }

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

// What the sides go out as: a PDF document's own pages as PDF; a text as
// itself for a printer that takes it (or when told to), else as PDF pages.
JobFormat choose_job_format()
{
    if (document_is_pdf())
        return JobFormat::pdf;
    const SideFormat asked = run_options().side_format;
    const bool pdf = asked == SideFormat::pdf || (asked == SideFormat::automatic && !printer_takes_text());
    return pdf ? JobFormat::pdf : JobFormat::text;
}

// The destination can take the run in that format: a PDF document's pages
// go to any printer but one that takes text (a raw queue would print the
// PDF's bytes as text), unless told to send them anyway; a booklet needs
// PDF pages; drawn pages need their font there before anything is sent.
void check_job_format(JobFormat format)
{
    const RunOptions& options = run_options();
    if (document_is_pdf()) {
        if (options.side_format == SideFormat::automatic && printer_takes_text())
            text_printer_failed();
        return;
    }
    if (format == JobFormat::text) {
        if (options.booklet)
            booklet_failed();
        return;
    }
    DrawError font;
    if (!pdf_font_available(font))
        pdf_failed(draw_error_text(font));
}

// The paper sheets are drawn for, which each job names: a text's PDF pages
// and a booklet's sheets for the printer's paper. A PDF document's own
// pages name the paper --media asks for, if any; else the printer fits
// them to its own as it fits any PDF.
void resolve_papers(JobFormat format)
{
    const bool drawn = format == JobFormat::pdf && (!document_is_pdf() || run_options().booklet);
    if (drawn) {
        run_setup.sheet_paper = paper_on_printer();
        run_setup.job_media = run_setup.sheet_paper.name;
    } else if (document_is_pdf() && !run_options().media_name.empty()) {
        run_setup.job_media = paper_on_printer().name;
    }
}

// The paper a file's sheets are drawn for, as the printer path would draw
// them: the default destination's (the one --media names, if it lists it)
// with its margins; else the paper asked for, the system's without --media,
// with the margins printers commonly report, so that the file shows what a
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

void resolve_run_setup()
{
    run_setup.destination = printer_destination();
    run_setup.format = choose_job_format();
    check_job_format(run_setup.format);
    resolve_papers(run_setup.format);
    run_setup.paper_path = resolve_paper_path(run_setup.destination, run_setup.format);
}

void resolve_file_setup()
{
    const RunOptions& options = run_options();
    run_setup.format = JobFormat::pdf;
    run_setup.sheet_paper = file_paper();
    // A booklet's sheets lie landscape, as a printer that prints both
    // sides and turns them on the short edge takes them.
    run_setup.landscape_sheets = options.booklet;
}

void resolve_sheet_grid()
{
    if (run_setup.format == JobFormat::pdf && !document_is_pdf())
        measure_sheet_grid();
}
