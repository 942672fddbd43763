// What the print server lists of a destination's jobs: whose each one is
// and when it was at the printer. What that means for the run is the
// stages' to say.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A job as the server lists it. Times are the server's, in seconds since
// the epoch; 0 while the job has not come to that.
struct ListedJob {
    int id = 0;
    // job-originating-user-name: the one who sent it, as the server knows
    // them; "unknown" when the server keeps other users' names private.
    std::string user;
    std::int64_t printing_since = 0;  // time-at-processing: the printer took it up
    std::int64_t completed_at = 0;    // time-at-completed: it left the printer

    bool operator==(const ListedJob&) const = default;
};

// What the server answers when asked for a destination's jobs.
enum class JobListAnswer {
    listed,    // the last job sent whole, with its completion time, and the others
    not_said,  // the server cannot be asked, or does not list the last job (or
               // not as completed): it keeps no history of finished jobs
};

struct DestinationJobs {
    JobListAnswer answer = JobListAnswer::not_said;
    ListedJob last;                 // the last job completed by a flush, read back by its id
    std::vector<ListedJob> others;  // every other job of the destination, finished ones among them
};
