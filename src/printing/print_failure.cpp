#include "printing/print_failure.h"

#include "print_server/printer.h"
#include "printing/print_messages.h"
#include "printing/print_plan.h"
#include "run/error_line.h"
#include "run/finish_run.h"
#include "run/page_files.h"
#include "run/run_state.h"

void printer_failed()
{
    fail_run(printer_error_text(job_error_text(printer_stream_error())) + "\n");
}

void printer_job_failed(const JobStatus& job)
{
    // A job the server stopped stays in its queue; restarted, it would
    // print sheets whose page files are gone.
    printer_cancel_last_job();
    fail_run(job_stopped_text(job) + "\n");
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
    fail_run(error_line(paper_missing_text(media)));
}

void booklet_failed()
{
    fail_run(error_line(booklet_refused_text()));
}

void text_printer_failed()
{
    fail_run(error_line(text_printer_text(printer_destination(), document_in_messages())));
}

void pdf_failed(const std::string& reason)
{
    fail_run(reason + "\n");
}

void page_file_failed(PageFileFault fault, const std::string& name, int error)
{
    fail_run(page_file_text(fault, name, error) + "\n");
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
    fail_run(cannot_write_text(run_options().output_path, reason) + "\n");
}
