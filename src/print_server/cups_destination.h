// What the print server says about a destination and its jobs, beyond the
// status: whether it has a driver, its paper, how a job ended.
#pragma once

#include <cups/cups.h>

#include <memory>
#include <string>

#include "paper/paper.h"
#include "print_server/printer_backend.h"

struct DestInfoFree {
    void operator()(cups_dinfo_t* info) const { cupsFreeDestInfo(info); }
};
using DestInfo = std::unique_ptr<cups_dinfo_t, DestInfoFree>;

// A queue without a driver reports this make and model.
inline constexpr const char* raw_queue_model = "Local Raw Printer";

bool destination_takes_text(const cups_dest_t& dest);

// The paper named by media on the destination, with its margins there, or
// its default paper. not_listed when it lists sizes but not that one;
// not_said when it names no paper at all.
PaperAnswer destination_paper(http_t* http, cups_dest_t* dest, const std::string& media, Paper& paper);

// The server answers a request at all (CUPS-Get-Default, whatever its
// answer): false when it is silent or the connection failed.
bool server_answers(http_t* http);

// The job's state as Get-Job-Attributes gives it.
JobStatus job_status(http_t* http, int job_id);
// Cancel-Job for the job, if the server still has it going.
void cancel_server_job(http_t* http, int job_id);
