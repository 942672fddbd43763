// An in-memory printer for tests: reports a scripted status, records every
// job (title, bytes, how it ended) and can be told to refuse or fail.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "print_server/printer.h"

struct PrintJob {
    std::string title;
    JobFormat format = JobFormat::text;
    std::string media;  // the paper the job was opened for
    std::string bytes;
    bool finished = false;
    bool cancelled = false;
    bool cancelled_after_sent = false;  // by cancel_last_job()
    JobTicket ticket;                   // what the job was opened with
};

// What the test scripts and what the printer saw; shared by the test and
// the installed printer, so it outlives printer_release().
struct MemoryPrinterState {
    // Reported one per poll; the last one repeats. Always ready by default.
    std::vector<int> statuses{0x90};
    // When set, answers each poll instead (poll counts from 1); it may push
    // keys to act as a person at the keyboard.
    std::function<int(int poll)> status_hook;
    // Called after each write has been recorded, and when a job is finished.
    std::function<void(const PrintJob&)> on_write;
    std::function<void(const PrintJob&)> on_finish;

    // What the printer is: a raw queue by default, with no paper of its own.
    bool takes_text = true;
    bool has_paper = false;
    bool lists_media = true;  // false: a named paper is not among its sizes
    Paper paper;
    std::string media_asked;  // the media name of the last paper() call
    // Where the last finished job stands, asked for the count-th time
    // (from 1); completed at once when not set.
    std::function<JobStatus(const PrintJob&, int count)> job_status_hook;
    int job_asks = 0;

    // What destination_jobs() answers (the server cannot say, by default),
    // and how many jobs had been opened at each time it was asked.
    DestinationJobs listed_jobs;
    std::vector<std::size_t> jobs_listed_at;

    bool refuse_jobs = false;               // open_job fails
    std::int64_t fail_after_bytes = -1;     // a write fails once the job would exceed this
    std::function<bool(std::string_view bytes)> write_fails;  // when set: a write it is true for fails
    bool fail_finish = false;               // finish_job fails
    std::string error = "printer on fire";  // the reason error() gives after a failure

    std::string destination = "memoria";  // its name on the print server
    int destination_asks = 0;             // calls of destination()

    int polls = 0;
    std::vector<PrintJob> jobs;

    // Every job's bytes, in order.
    std::string all_bytes() const;
};

// Installs a new in-memory printer as the program's printer.
std::shared_ptr<MemoryPrinterState> use_memory_printer();
