#include "printing/print_stage.h"

#include <cerrno>
#include <string>

#include "console/console.h"
#include "console/pause.h"
#include "files/dos_file.h"
#include "printer/printer.h"
#include "printing/print_failure.h"
#include "printing/print_page_file.h"
#include "printing/print_screen.h"
#include "printing/turn_screen.h"
#include "printing/wait_for_printer.h"
#include "run/finish_run.h"
#include "run/run_state.h"

namespace {

// Sends one page file as one print job and completes the job.
PageFileResult print_side(const std::string& path, const char* name, const char* side)
{
    show_print_screen();
    DosTextReader page_file;
    if (!page_file.open(path))
        page_file_failed("no puedo abrir", name, errno);
    console_goto(side_column, side_row);
    console_print(side);
    // Up on the terminal before the printer is spoken to, which can take a while.
    console_pause(0);
    printer_stream_title(document_name + " (faz " + side + ")");
    PageFileResult result = print_page_file(page_file);
    if (result == PageFileResult::file_ended && page_file.failed())
        page_file_failed("error al leer", name, page_file.error());
    page_file.close();
    if (!printer_stream_flush())
        printer_failed();
    return result;
}

}  // namespace

void print_both_sides()
{
    wait_for_printer();
    if (print_side(front_page_path(), "bifola.up", "1") == PageFileResult::all_printed) {
        // One side carried every line. The last progress goes out before
        // the finish clears the screen; a put-off update would be lost.
        console_pause(0);
        finish_run();
    }

    console_put_image(turn_screen());
    wait_for_printer();
    print_side(back_page_path(), "bifola.dwn", "2");
    console_goto(1, 22);
    console_print("Ok");
    console_pause(0);  // as above: the last progress and "Ok" are seen
    finish_run();
}
