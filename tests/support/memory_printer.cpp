/*
 * Implements the program's printer interface on top of a state object shared with the test. The
 * test sets answers, failures and hooks there; the backend reads them at each call and records
 * what it was asked. A job is appended by open_job, grows through write, and ends in finish_job or
 * cancel_job. Records are not removed here, so while a job is open it is the last one in the list.
 */
#include "support/memory_printer.h"

#include <stdexcept>

namespace {

class MemoryPrinter final : public PrinterBackend {
public:
    explicit MemoryPrinter(std::shared_ptr<MemoryPrinterState> state) : state_(std::move(state)) {}

    std::string destination() override
    {
        ++state_->destination_asks;
        return state_->destination;
    }

    int status() override
    {
        // Counted before the hook runs, so the first poll is number 1.
        int poll = ++state_->polls;
        if (state_->status_hook)
            return state_->status_hook(poll);
        const auto& statuses = state_->statuses;
        if (statuses.empty())
            return 0x90;
        // With two statuses, poll 1 reads index 0, poll 2 index 1, and poll 5 gives min(4, 1) = 1,
        // the last again. The empty case must be handled above, or size() - 1 would wrap round.
        std::size_t at = std::min(static_cast<std::size_t>(poll - 1), statuses.size() - 1);
        return statuses[at];
    }

    bool takes_text() override { return state_->takes_text; }

    PaperAnswer paper(const std::string& media, Paper& paper) override
    {
        // Noted before any refusal, so the test sees the name whatever the answer.
        state_->media_asked = media;
        if (!state_->has_paper)
            return PaperAnswer::not_said;
        if (!media.empty() && !state_->lists_media)
            return PaperAnswer::not_listed;
        paper = state_->paper;
        return PaperAnswer::listed;
    }

    void cancel_last_job() override
    {
        // Searches from the newest job back, passing over those still open or cancelled before
        // they were finished.
        for (auto job = state_->jobs.rbegin(); job != state_->jobs.rend(); ++job)
            if (job->finished) {
                job->cancelled_after_sent = true;
                return;
            }
    }

    JobStatus last_job() override
    {
        const PrintJob* finished = nullptr;
        for (const PrintJob& job : state_->jobs)
            if (job.finished)
                finished = &job;
        if (!finished)
            return {};
        // Asks made before any job has finished are not counted.
        int count = ++state_->job_asks;
        if (state_->job_status_hook)
            return state_->job_status_hook(*finished, count);
        return {JobState::completed, {}};
    }

    DestinationJobs destination_jobs() override
    {
        // The size includes open and cancelled jobs, not just finished ones.
        state_->jobs_listed_at.push_back(state_->jobs.size());
        return state_->listed_jobs;
    }

    bool open_job(const std::string& title, JobFormat format, const JobTicket& ticket) override
    {
        // Calls out of order throw, while scripted failures return false, so a test can tell
        // misuse from a refusal.
        if (open_)
            throw std::logic_error("memory printer: a job is already open");
        if (state_->refuse_jobs)
            return false;
        state_->jobs.push_back(PrintJob{title, format, ticket.media, {}, false, false, false, ticket});
        open_ = true;
        return true;
    }

    bool write(std::string_view bytes) override
    {
        if (!open_)
            throw std::logic_error("memory printer: write without an open job");
        PrintJob& job = state_->jobs.back();
        // The limit applies to the total: with a limit of 10 and 8 bytes held, 2 more pass and 3
        // fail. A refused write adds nothing to the record, and a negative limit turns the check
        // off.
        if (state_->fail_after_bytes >= 0 &&
            static_cast<std::int64_t>(job.bytes.size() + bytes.size()) > state_->fail_after_bytes)
            return false;
        if (state_->write_fails && state_->write_fails(bytes))
            return false;
        job.bytes.append(bytes);
        if (state_->on_write)
            state_->on_write(job);
        return true;
    }

    bool finish_job() override
    {
        if (!open_)
            throw std::logic_error("memory printer: finish without an open job");
        // The job stays open after this failure, so it must be cancelled before another can be
        // opened.
        if (state_->fail_finish)
            return false;
        open_ = false;
        // Set before the hook, which therefore sees a finished job.
        state_->jobs.back().finished = true;
        if (state_->on_finish)
            state_->on_finish(state_->jobs.back());
        return true;
    }

    void cancel_job() override
    {
        // Cancelling with no job open does nothing.
        if (!open_)
            return;
        open_ = false;
        state_->jobs.back().cancelled = true;
    }

    JobError error() override
    {
        return state_->error.empty() ? JobError{} : JobError{JobFault::server_reason, state_->error};
    }

private:
    std::shared_ptr<MemoryPrinterState> state_;
    bool open_ = false;
};

}  // namespace

std::string MemoryPrinterState::all_bytes() const
{
    std::string bytes;
    for (const PrintJob& job : jobs)
        bytes += job.bytes;
    return bytes;
}

std::shared_ptr<MemoryPrinterState> use_memory_printer()
{
    auto state = std::make_shared<MemoryPrinterState>();
    printer_use(std::make_unique<MemoryPrinter>(state));
    return state;
}
