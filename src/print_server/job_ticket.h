// What a job asks of the printer besides its document: how many copies,
// the paper its pages are drawn for, and the options that hold whatever the
// destination's defaults say. The printing plan writes it; the printer
// sends it with the job.
#pragma once

#include <string>
#include <vector>

// A job option by its print-server name, with its value as text
// ("sides" "one-sided").
struct JobOption {
    std::string name;
    std::string value;

    bool operator==(const JobOption&) const = default;
};

struct JobTicket {
    int copies = 1;
    std::string media;               // the paper, in the server's names; empty: the destination's
    std::vector<JobOption> pinned;   // set over the destination's and the user's defaults
    std::vector<std::string> dropped;  // defaults that must not go with the job at all

    bool operator==(const JobTicket&) const = default;
};
