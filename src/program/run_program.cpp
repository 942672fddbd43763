// The entry point: the command line, the document, and the stages in order.
#include "program/run_program.h"

#include "console/console.h"
#include "console/messages.h"
#include "layout/edit_layout.h"
#include "pagination/make_page_files.h"
#include "pagination/split_document.h"
#include "pagination/convert_postscript.h"
#include "pagination/split_pdf.h"
#include "printing/print_stage.h"
#include "printing/print_messages.h"
#include "printing/print_to_file.h"
#include "printing/test_sheets.h"
#include "program/check_options.h"
#include "program/destination_check.h"
#include "program/document_check.h"
#include "program/layout_options.h"
#include "program/measure.h"
#include "program/options.h"
#include "program/queue_admin.h"
#include "program/splash_screen.h"
#include "program/standard_input.h"
#include "program/usage.h"
#include "run/error_line.h"
#include "run/finish_run.h"
#include "run/program_exit.h"
#include "run/run_state.h"
#include "run/signals.h"
#include "text/translation.h"

namespace {

[[noreturn]] void leave(std::string_view message, int status)
{
    write_message(message);
    console_set_cursor(CursorShape::normal);
    end_program(status);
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
        if (options.queue_action != QueueAction::none) {
            const QueueOutcome outcome = change_holding_queue(options.queue_action, options.queue_name);
            leave(outcome.message, outcome.status);
        }
        if (std::string fault = check_options(options); !fault.empty())
            leave(error_line(fault), 1);
        if (std::string fault = set_layout_from_options(options.layout); !fault.empty())
            leave(error_line(fault), 1);
        resolve_asked_paper(options);
        fix_run_options(options);
        return;
    case CommandLine::usage:
        console_clear();
        leave(usage_text(), 0);
    case CommandLine::help:
        leave(usage_text() + options_text(), 0);
    case CommandLine::version:
        leave("bifola " BIFOLA_VERSION "\n" + licence_text(), 0);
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
    // Deleted on every way out of the run: each one unwinds through here.
    PrivateCopy input_copy;
    if (run_options().standard_input) {
        if (std::string fault = copy_standard_input(input_copy); !fault.empty())
            leave(fault, 1);
        document_file = input_copy.path();
        document_name = _(standard_input_name);
    } else {
        document_file = run_options().document_path;
        document_name = name_of_document(document_file);
    }

    if (!document.open(document_file))
        leave(error_line(_("archivo no encontrado")) + _("Cargue BIFOLA.EXE sin parametros para leer el HELP\n"), 1);
    if (std::string fault = check_document(); !fault.empty())
        leave(fault, 1);
    signals_on_interrupt(remove_run_files);
    // A PDF's pages (a PostScript document's too, once converted) are
    // copied from the document: it has no page files.
    check_before_splash(run_document_kind == DocumentKind::text);

    console_put_image(splash_screen());
    console_read_key();
    if (run_document_kind == DocumentKind::postscript)
        convert_postscript_document();  // a PDF document from then on
    if (run_document_kind == DocumentKind::pdf) {
        // A PDF has its own layout: its pages are counted, then printed.
        split_pdf_document();
        print_and_finish();
    }
    if (!measure_document())
        leave(error_line(cannot_read_text(document_in_messages(), system_error_text(document.error()))), 1);

    if (run_options().layout.no_form) {
        if (std::string fault = check_layout_for_document(); !fault.empty())
            leave(error_line(fault), 1);
    } else if (edit_layout() == LayoutChoice::quit) {
        // English in every language, like "ESCAPE": never translated.
        quit_run("EXITING BIFOLA\n");
    }
    split_document();
    print_and_finish();
}
