#include "printing/print_stage.h"

#include <cerrno>
#include <string>

#include "console/console.h"
#include "console/pause.h"
#include "files/dos_file.h"
#include "pagination/page_writer.h"
#include "printer/pdf_sheets.h"
#include "printer/printer.h"
#include "printing/print_failure.h"
#include "printing/print_page_file.h"
#include "printing/print_screen.h"
#include "printing/sheet_grid.h"
#include "printing/side_output.h"
#include "printing/turn_screen.h"
#include "printing/wait_for_printer.h"
#include "run/run_state.h"

namespace {

enum class SideOrder { first_to_last, last_to_first };

// What the sides go out as: the text itself for a printer that takes it
// (or when told to), else PDF pages for the printer's paper, drawn in a
// font that must be there before anything is sent.
JobFormat choose_job_format()
{
    const RunOptions& options = run_options();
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
        run_setup.sheet_paper = options.asked_paper;
        break;
    }
    measure_sheet_grid();
    return JobFormat::pdf;
}

// What is kept for both sides: the destination by name, the format, the
// paper and the grid.
void resolve_run_setup()
{
    run_setup.destination = printer_destination();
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

// Sends one page file as one print job and completes the job.
PageFileResult print_side(const std::string& path, const char* name, const char* side, JobFormat format,
                          SideOrder order)
{
    DosTextReader page_file;
    if (!page_file.open(path))
        page_file_failed("no puedo abrir", name, errno);
    printer_stream_title(document_name + " (faz " + side + ")");
    printer_stream_format(format, format == JobFormat::pdf ? run_setup.sheet_paper.name : std::string());
    PageFileResult result;
    {
        SideOutput output(format);
        const int page_lines = page_file_page_lines();
        result = order == SideOrder::first_to_last ? print_page_file(page_file, output, page_lines)
                                                   : print_page_file_reversed(page_file, output, page_lines);
        if (result == PageFileResult::file_ended && page_file.failed())
            page_file_failed("error al leer", name, page_file.error());
        output.finish();
    }
    page_file.close();
    if (!printer_stream_flush())
        printer_failed();
    return result;
}

}  // namespace

PrintEnd print_both_sides()
{
    counters.lines_to_print = counters.lines_written;
    if (wait_for_printer() == WaitChoice::escape)
        return PrintEnd::escaped;
    show_side("1");
    resolve_run_setup();
    const JobFormat format = run_setup.format;
    if (print_side(front_page_path(), "bifola.up", "1", format, SideOrder::first_to_last) ==
        PageFileResult::all_printed) {
        // One side carried every line. The last progress goes out before
        // the finish clears the screen; a put-off update would be lost.
        console_pause(0);
        check_last_job();
        return PrintEnd::printed;
    }

    console_put_image(turn_screen());
    if (wait_for_printer() == WaitChoice::escape)
        return PrintEnd::escaped;
    show_side("2");
    print_side(back_page_path(), "bifola.dwn", "2", format,
               run_options().reverse_backs ? SideOrder::last_to_first : SideOrder::first_to_last);
    // The run does not wait for the back side's job; one that the printer
    // has already cancelled or given up on is still reported.
    check_last_job();
    console_goto(1, 22);
    console_print("Ok");
    console_pause(0);  // as above: the last progress and "Ok" are seen
    return PrintEnd::printed;
}
