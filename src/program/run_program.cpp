// The entry point: the command line, the document, and the stages in order.
#include "program/run_program.h"

#include "console/console.h"
#include "console/messages.h"
#include "layout/edit_layout.h"
#include "pagination/make_page_files.h"
#include "pagination/split_document.h"
#include "pagination/split_pdf.h"
#include "printing/print_stage.h"
#include "printing/print_to_file.h"
#include "printing/test_sheets.h"
#include "program/check_options.h"
#include "program/destination_check.h"
#include "program/document_check.h"
#include "program/measure.h"
#include "program/options.h"
#include "program/splash_screen.h"
#include "program/usage.h"
#include "run/error_line.h"
#include "run/finish_run.h"
#include "run/program_exit.h"
#include "run/run_state.h"
#include "run/signals.h"

namespace {

[[noreturn]] void leave(std::string_view message, int status)
{
    write_message(message);
    console_set_cursor(CursorShape::normal);
    end_program(status);
}

// A signal ends the run: the files this run made go with it.
void remove_run_files()
{
    for (const RunFile& file : run_files())
        if (file.created)
            dos_delete(file.path);
}

// The options and the paths, checked and then fixed for the run; only a
// document to print comes back.
void read_command_line(int argc, char** argv)
{
    std::string message;
    RunOptions options;
    options.aux_dir = temporary_directory();
    switch (parse_command_line(argc, argv, options, message)) {
    case CommandLine::run:
        if (std::string fault = check_options(options); !fault.empty())
            leave(error_line(fault), 1);
        resolve_asked_paper(options);
        fix_run_options(options);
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

// What is settled before the splash: the destination, for a run that
// prints, and the page files held, for a run that fills them.
void check_before_splash(bool page_files)
{
    if (run_options().output_path.empty())
        if (std::string fault = check_destination(); !fault.empty())
            leave(fault, 1);
    if (page_files)
        if (std::string fault = hold_page_files(); !fault.empty())
            leave(fault, 1);
}

// bifola --test-sheets: the splash, then the test sheets instead of a
// document.
[[noreturn]] void run_test_sheets()
{
    signals_on_interrupt(remove_run_files);
    check_before_splash(true);
    console_put_image(splash_screen());
    console_read_key();
    if (print_test_sheets() == PrintEnd::escaped)
        quit_run("ESCAPE\n");
    finish_run();
}

}  // namespace

void print_and_finish()
{
    if (run_options().output_path.empty()) {
        if (print_both_sides() == PrintEnd::escaped)
            quit_run("ESCAPE\n");
    } else {
        print_to_file();
    }
    finish_run();
}

void run_program(int argc, char** argv)
{
    console_set_cursor(CursorShape::hidden);
    read_command_line(argc, argv);
    if (run_options().test_sheets)
        run_test_sheets();
    const std::string& document_path = run_options().document_path;

    if (!document.open(document_path))
        leave(error_line("archivo no encontrado") + "Cargue BIFOLA.EXE sin parametros para leer el HELP\n", 1);
    if (std::string fault = check_document(); !fault.empty())
        leave(fault, 1);
    signals_on_interrupt(remove_run_files);
    // A PDF's pages are copied from the document: it has no page files.
    check_before_splash(!pdf_document.is_open());

    console_put_image(splash_screen());
    console_read_key();
    document_name = name_of_document(document_path);
    if (run_document_kind == DocumentKind::pdf) {
        // A PDF has its own layout: its pages are counted, then printed.
        split_pdf_document();
        print_and_finish();
    }
    if (!measure_document())
        leave(error_line("no puedo leer " + document_path + " (" + system_error_text(document.error()) + ")"), 1);

    if (edit_layout() == LayoutChoice::quit)
        quit_run("EXITING BIFOLA\n");
    split_document();
    print_and_finish();
}
