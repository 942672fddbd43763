// A destination's jobs as the print server lists them (Get-Jobs through
// cupsGetJobs2: which-jobs all, every user's).
#pragma once

#include <cups/cups.h>

#include <string>

#include "print_server/listed_jobs.h"

// The jobs of the queue (a printer's or class's name, no instance), the
// one of last_job_id apart; not_said when the list fails, or holds no job
// of that id with a completion time.
DestinationJobs queue_jobs(http_t* http, const std::string& queue, int last_job_id);
