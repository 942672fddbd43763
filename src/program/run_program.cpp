// The entry point: the command line, the document, and the stages in order.
#include "program/run_program.h"

#include <functional>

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
#include "program/held_jobs_run.h"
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
            leave_run(outcome.message, outcome.status);
        }
        if (std::string fault = check_options(options); !fault.empty())
            leave_run(error_line(fault), 1);
        if (std::string fault = set_layout_from_options(options.layout); !fault.empty())
            leave_run(error_line(fault), 1);
        resolve_asked_paper(options);
        fix_run_options(options);
        return;
    case CommandLine::usage:
        console_clear();
        leave_run(usage_text(), 0);
    case CommandLine::help:
        leave_run(usage_text() + options_text(), 0);
    case CommandLine::version:
        leave_run("bifola " BIFOLA_VERSION "\n" + licence_text(), 0);
    case CommandLine::fault:
        leave_run(message, 1);
    }
}

// What is settled before the splash: the destination, for a run that
// prints, and the page files held, for a run that fills them.
void check_before_splash(bool page_files)
{
    if (run_options().output_path.empty())
        if (std::string fault = check_destination(); !fault.empty())
            leave_run(fault, 1);
    if (page_files)
        if (std::string fault = hold_page_files(); !fault.empty())
            leave_run(fault, 1);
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

// The printing, then the finish; when_printed, if any, is done once both
// sides have gone out, before the finish.
[[noreturn]] void print_then_finish(const std::function<void()>& when_printed)
{
    if (run_options().output_path.empty()) {
        if (print_both_sides() == PrintEnd::escaped)
            quit_run("ESCAPE\n");
        if (when_printed)
            when_printed();
    } else {
        print_to_file();
    }
    finish_run();
}

}  // namespace

void print_and_finish() { print_then_finish({}); }

void run_program(int argc, char** argv)
{
    console_set_cursor(CursorShape::hidden);
    read_command_line(argc, argv);
    if (run_options().test_sheets)
        run_test_sheets();
    // The run's copy of standard input, or of a held job's document:
    // deleted on every way out of the run, each one unwinds through here.
    PrivateCopy input_copy;
    std::function<void()> when_printed;
    if (run_options().held_jobs) {
        const HeldDocument taken = take_held_document(input_copy);
        when_printed = [taken] { finish_held_document(taken); };
    } else if (run_options().standard_input) {
        if (std::string fault = copy_standard_input(input_copy); !fault.empty())
            leave_run(fault, 1);
        document_file = input_copy.path();
        document_name = _(standard_input_name);
    } else {
        document_file = run_options().document_path;
        document_name = name_of_document(document_file);
    }

    if (!document.open(document_file))
        leave_run(error_line(_("archivo no encontrado")) + _("Cargue BIFOLA.EXE sin parametros para leer el HELP\n"), 1);
    if (std::string fault = check_document(); !fault.empty())
        leave_run(fault, 1);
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
        print_then_finish(when_printed);
    }
    if (!measure_document())
        leave_run(error_line(cannot_read_text(document_in_messages(), system_error_text(document.error()))), 1);

    if (run_options().layout.no_form) {
        if (std::string fault = check_layout_for_document(); !fault.empty())
            leave_run(error_line(fault), 1);
    } else if (edit_layout() == LayoutChoice::quit) {
        // English in every language, like "ESCAPE": never translated.
        quit_run("EXITING BIFOLA\n");
    }
    split_document();
    print_then_finish(when_printed);
}
