// The entry point: the command line, the document, and the stages in order.
#include "run/run_program.h"

#include "console/console.h"
#include "console/messages.h"
#include "layout/edit_layout.h"
#include "pagination/page_files.h"
#include "pagination/split_document.h"
#include "printing/print_stage.h"
#include "printing/print_to_file.h"
#include "run/check_options.h"
#include "run/measure.h"
#include "run/options.h"
#include "run/program_exit.h"
#include "run/run_state.h"
#include "run/signals.h"
#include "run/splash_screen.h"
#include "run/usage.h"

namespace {

// Never returns, so the cases that call it need no break. The cursor, hidden at the start of the
// run, is shown again before the throw.
[[noreturn]] void leave(std::string_view message, int status)
{
    write_message(message);
    console_set_cursor(CursorShape::normal);
    end_program(status);
}

// A signal ends the run: the page files this run made go with it.
void remove_page_files()
{
    // Deleted only if this run created it, so a file that already stood under the name survives
    // the signal.
    if (front_page_created)
        dos_delete(front_page_path());
    if (back_page_created)
        dos_delete(back_page_path());
}

// The options and the paths; only a document to print comes back.
void read_command_line(int argc, char** argv)
{
    std::string message;
    switch (parse_command_line(argc, argv, message)) {
    case CommandLine::run:
        return;
    case CommandLine::usage:
        console_clear();
        leave(usage_text, 0);
    case CommandLine::help:
        leave(std::string(usage_text) + std::string(options_text), 0);
    case CommandLine::version:
        leave("bifola " BIFOLA_VERSION "\n" + std::string(licence_text), 0);
    case CommandLine::fault:
        leave(message, 1);
    }
}

}  // namespace

void run_program(int argc, char** argv)
{
    console_set_cursor(CursorShape::hidden);
    // Set before parsing, since the parser changes aux_dir only when a folder is given.
    aux_dir = temporary_directory();
    read_command_line(argc, argv);
    check_media();
    check_output_file();

    if (!document.open(document_path))
        leave("ERROR: archivo no encontrado\n"
              "Cargue BIFOLA.EXE sin parametros para leer el HELP\n",
              1);
    // Set up ahead of the split, so the page files are covered as soon as their flags are set.
    signals_on_interrupt(remove_page_files);

    console_put_image(splash_screen());
    console_read_key();
    // Must come before the split: it sets longest_line and document_utf8, then rewinds the
    // document it has read through. A false result can also mean that the rewind failed.
    if (!measure_document())
        leave("ERROR: no puedo leer " + document_path + " (" + system_error_text(document.error()) +
                  ")\n",
              1);
    // Keeps what follows the last slash: /home/a.doc gives a.doc, and a path without a slash is
    // kept whole.
    document_name = name_of_document(document_path);

    edit_layout();
    split_document();
    if (output_path.empty())
        print_both_sides();
    print_to_file();
}
