/*
 * Fetches a queue's jobs, splits the one with last_job_id from the others, and vouches for the
 * list only when that job is in it and has ended.
 */
#include "print_server/cups_job_list.h"

#include <memory>

namespace {

// cupsFreeJobs needs the array's length, so the deleter carries it.
struct JobsFree {
    int count = 0;
    void operator()(cups_job_t* jobs) const { cupsFreeJobs(count, jobs); }
};

ListedJob listed_job(const cups_job_t& job)
{
    return {.id = job.id,
            .user = job.user ? job.user : "",
            .printing_since = static_cast<std::int64_t>(job.processing_time),
            .completed_at = static_cast<std::int64_t>(job.completed_time)};
}

}  // namespace

DestinationJobs queue_jobs(http_t* http, const std::string& queue, int last_job_id)
{
    cups_job_t* listed = nullptr;
    // 0 asks for every user's jobs, not just our own.
    const int count = cupsGetJobs2(http, &listed, queue.c_str(), 0, CUPS_WHICHJOBS_ALL);
    const std::unique_ptr<cups_job_t, JobsFree> owned(listed, JobsFree{count});
    DestinationJobs jobs;
    bool last_listed = false;
    for (int at = 0; at < count; ++at) {
        if (listed[at].id == last_job_id) {
            jobs.last = listed_job(listed[at]);
            last_listed = true;
        } else {
            jobs.others.push_back(listed_job(listed[at]));
        }
    }
    // A last job absent or with completion time 0 discards everything gathered, the others
    // included.
    if (last_listed && jobs.last.completed_at != 0)
        jobs.answer = JobListAnswer::listed;
    else
        jobs = {};
    return jobs;
}
