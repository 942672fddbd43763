/*
 * Keeps the process's one printer and forwards calls to it, with job_open tracking whether a job
 * is under way. A job goes through open, writes and flush in that order, and a write or flush that
 * fails cancels it. Calls about the destination, and opening a job, make the printer if there is
 * none; those about errors and past jobs give default answers instead.
 */
#include "print_server/printer.h"

#include <stdexcept>
#include <utility>

namespace {

std::unique_ptr<PrinterBackend> (*make_printer)() = nullptr;
std::unique_ptr<PrinterBackend> current_printer;
bool job_open = false;  // opened, not yet completed or cancelled

PrinterBackend& printer()
{
    if (!current_printer) {
        if (make_printer == nullptr)
            throw std::logic_error("no printer chosen");
        current_printer = make_printer();
    }
    return *current_printer;
}

}  // namespace

void printer_set_maker(std::unique_ptr<PrinterBackend> (*make)())
{
    // A printer already in use stays; the new maker counts only once that one is released.
    make_printer = make;
}

void printer_use(std::unique_ptr<PrinterBackend> backend)
{
    // Released first, so that a job open on the old printer is cancelled before the printer is
    // replaced.
    printer_release();
    current_printer = std::move(backend);
}

void printer_release()
{
    if (current_printer && job_open)
        current_printer->cancel_job();
    job_open = false;
    current_printer.reset();
}

std::string printer_destination()
{
    return printer().destination();
}

DestinationAnswer printer_find_destination()
{
    return printer().find_destination();
}

int printer_status()
{
    return printer().status();
}

bool printer_takes_text()
{
    return printer().takes_text();
}

PaperAnswer printer_paper(const std::string& media, Paper& paper)
{
    return printer().paper(media, paper);
}

bool printer_open_job(const std::string& title, JobFormat format, const JobTicket& ticket)
{
    job_open = printer().open_job(title, format, ticket);
    return job_open;
}

bool printer_stream_write(std::string_view bytes)
{
    if (!job_open)
        return false;
    PrinterBackend& device = printer();
    if (device.write(bytes))
        return true;
    // What was sent of this side must not print as if it were all of it.
    device.cancel_job();
    // A flush after this finds no open job and returns true, so only the write's own result tells
    // of the failure.
    job_open = false;
    return false;
}

bool printer_stream_flush()
{
    if (!job_open)
        return true;
    // Cleared before the outcome is known: finished or cancelled below, the job is no longer
    // printer_release()'s to cancel.
    job_open = false;
    if (current_printer->finish_job())
        return true;
    current_printer->cancel_job();
    return false;
}

JobError printer_stream_error()
{
    return current_printer ? current_printer->error() : JobError{};
}

JobStatus printer_last_job()
{
    return current_printer ? current_printer->last_job() : JobStatus{};
}

void printer_cancel_last_job()
{
    if (current_printer)
        current_printer->cancel_last_job();
}

DestinationJobs printer_jobs()
{
    return current_printer ? current_printer->destination_jobs() : DestinationJobs{};
}
