#include "print_server/job_options.h"

#include <string>

JobOptions::JobOptions(const cups_dest_t& dest, const JobTicket& ticket)
{
    for (int i = 0; i < dest.num_options; ++i)
        count_ = cupsAddOption(dest.options[i].name, dest.options[i].value, count_, &options_);
    for (const JobOption& option : ticket.pinned)
        count_ = cupsAddOption(option.name.c_str(), option.value.c_str(), count_, &options_);
    for (const std::string& name : ticket.dropped)
        count_ = cupsRemoveOption(name.c_str(), count_, &options_);
    count_ = cupsAddIntegerOption("copies", ticket.copies, count_, &options_);
    // The pages are drawn for this paper: the driver must not fit them to another.
    if (!ticket.media.empty())
        count_ = cupsAddOption("media", ticket.media.c_str(), count_, &options_);
}
