// The options a job is created with, made the way lp makes them: every
// option of the destination as cupsGetNamedDest gives it (the queue's
// defaults, then the user's and the system's lpoptions for it), then the
// job's ticket on top: its pinned options, its copies and its paper, and
// none of the options it drops. What is not a job attribute among the
// destination's options (its state, its make and model) is left out by
// libcups when it encodes them, as for lp.
#pragma once

#include <cups/cups.h>

#include "print_server/job_ticket.h"

class JobOptions {
public:
    JobOptions(const cups_dest_t& dest, const JobTicket& ticket);
    ~JobOptions() { cupsFreeOptions(count_, options_); }
    JobOptions(const JobOptions&) = delete;
    JobOptions& operator=(const JobOptions&) = delete;

    int count() const { return count_; }
    cups_option_t* options() const { return options_; }

private:
    int count_ = 0;
    cups_option_t* options_ = nullptr;
};
