// The printer: its status as the PC's BIOS reports it, and the device that
// takes the bytes of one side as one print job.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "print_server/printer_backend.h"
#include "print_server/printer_status.h"

// Chooses what printer_status() and the stream make when no printer is in
// use: the program names the print server, tests name their own.
void printer_set_maker(std::unique_ptr<PrinterBackend> (*make)());

// Replaces the printer.
void printer_use(std::unique_ptr<PrinterBackend> backend);
// Drops the printer, cancelling any job left open.
void printer_release();

// The destination's name on the print server, kept for the run.
std::string printer_destination();
// The destination looked up, and what the print server answered.
DestinationAnswer printer_find_destination();
int printer_status();
// True when the printer takes a side's text as it is (a raw queue); any
// other printer is sent PDF pages.
bool printer_takes_text();
// The printer's paper with its margins, the named one or its default;
// paper is untouched unless the answer is listed.
PaperAnswer printer_paper(const std::string& media, Paper& paper);

// The printer device, untranslated: bytes go out unchanged, a side a job.
// Opens the job: its title, what it holds and what it asks of the printer
// (copies, paper (none: the printer's default) and options). False when
// the printer refused it; printer_stream_error() says why.
bool printer_open_job(const std::string& title, JobFormat format, const JobTicket& ticket = {});
// Bytes of the open job. False when the printer refused them (the job is
// then cancelled) or no job is open.
bool printer_stream_write(std::string_view bytes);
// Sends what is buffered and completes the open job; true with none open.
bool printer_stream_flush();
// Why the last write or flush failed, as the printer says it.
JobError printer_stream_error();
// Where the last job completed by a flush stands on the printer; none
// before the first.
JobStatus printer_last_job();
// Takes the last job completed by a flush off the printer, if it still
// holds it.
void printer_cancel_last_job();
// The destination's jobs as the server lists them now, the last job
// completed by a flush apart (print_server/listed_jobs.h); not_said before
// the first.
DestinationJobs printer_jobs();
