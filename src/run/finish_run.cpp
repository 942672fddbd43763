// The ends of a run: files closed, the run's files deleted, farewell.
#include "run/finish_run.h"

#include "console/console.h"
#include "console/messages.h"
#include "run/error_line.h"
#include "run/page_files.h"
#include "run/program_exit.h"
#include "run/run_messages.h"
#include "run/run_state.h"
#include "text/translation.h"

namespace {

// A run file that could not be deleted.
void report_not_deleted() { write_message(_("error al borrar\n")); }

// What qpdf repaired in a PDF document, said once the run is over, so the
// user knows to look at what came out.
void report_repairs()
{
    std::vector<std::string> repairs = pdf_document.take_warnings();
    if (repairs.empty())
        return;
    write_message(warning_line(repairs_text(document_in_messages(), repairs)));
}

}  // namespace

void finish_run()
{
    report_repairs();
    pdf_document.close();
    document.close();
    front_page_file.close();
    back_page_file.close();
    // Only a file that this run created is deleted; one it refused to take
    // over is left alone and reported like any failed deletion.
    for (const RunFile& file : run_files()) {
        if (!file.created || !delete_run_file(file)) {
            report_not_deleted();
            run_failed = true;
        }
    }
    console_set_cursor(CursorShape::normal);
    console_clear();
    // TRANSLATORS: the farewell of a run that went to its end.
    write_message(_("Listo jefe!\n"));
    end_program(run_failed ? 1 : 0);
}

void remove_run_files()
{
    for (const RunFile& file : run_files())
        if (file.created)
            delete_run_file(file);
}

void fail_run(std::string_view message)
{
    write_message(message);
    run_failed = true;
    finish_run();
}

void quit_run(std::string_view message)
{
    pdf_document.close();
    for (const RunFile& file : run_files())
        if (file.document_copy && file.created && !delete_run_file(file))
            report_not_deleted();
    console_set_cursor(CursorShape::normal);
    console_clear();
    write_message(message);
    end_program(0);
}

void leave_run(std::string_view message, int status)
{
    write_message(message);
    console_set_cursor(CursorShape::normal);
    end_program(status);
}
