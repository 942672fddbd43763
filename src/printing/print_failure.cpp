#include "printing/print_failure.h"

#include "files/dos_file.h"
#include "print_server/printer.h"
#include "printing/print_messages.h"
#include "printing/print_plan.h"
#include "run/error_line.h"
#include "run/finish_run.h"
#include "run/page_files.h"
#include "run/run_state.h"

void printer_failed()
{
    std::string reason = job_error_text(printer_stream_error());
    fail_run(reason.empty() ? "error de impresora\n" : "error de impresora: " + reason + "\n");
}

void printer_job_failed(const JobStatus& job)
{
    // A job the server stopped stays in its queue; restarted, it would
    // print sheets whose page files are gone.
    printer_cancel_last_job();
    std::string message = job.state == JobState::cancelled ? "trabajo cancelado" : "trabajo abortado";
    if (!job.reason.empty())
        message += " (" + job.reason + ")";
    fail_run("error de impresora: " + message + "\n");
}

JobStatus check_last_job()
{
    JobStatus job = printer_last_job();
    if (job.state == JobState::cancelled || job.state == JobState::aborted)
        printer_job_failed(job);
    return job;
}

void paper_failed(const std::string& media)
{
    fail_run(error_line("la impresora no tiene papel " + media));
}

void booklet_failed()
{
    fail_run(error_line("la impresora recibe texto: no puede poner dos paginas en una cara (--booklet)"));
}

void text_printer_failed()
{
    fail_run(error_line("la impresora " + printer_destination() + " recibe solo texto: no puede imprimir el PDF " +
                        run_options().document_path + " (--pdf se lo envia igual)"));
}

void pdf_failed(const std::string& reason)
{
    fail_run(reason + "\n");
}

void page_file_failed(const std::string& what, const std::string& name, int error)
{
    std::string message = what + " " + name;
    if (error != 0)
        message += " (" + system_error_text(error) + ")";
    fail_run(message + "\n");
}

void check_sheet_range()
{
    const SheetRange& sheets = run_options().sheets;
    const bool booklet = run_options().booklet;
    if (sheets_within(page_index, sheets, booklet))
        return;
    fail_run(error_line(missing_sheets_text(sheets, document_sheets(page_index, booklet))));
}

void output_file_failed(const std::string& reason)
{
    fail_run("no puedo escribir " + run_options().output_path + " (" + reason + ")\n");
}
