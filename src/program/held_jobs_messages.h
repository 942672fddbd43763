// The words of bifola --jobs: each a whole sentence, made here alone.
#pragma once

#include <string>
#include <vector>

#include "print_server/held_jobs.h"

// --jobs with an option it cannot take.
std::string held_jobs_with_output_text();
std::string held_jobs_with_test_sheets_text();

// The queues as the messages and the screen name them: "BIFOLA, OFICINA".
std::string queue_names(const std::vector<std::string>& queues);

// The print server could not list the held jobs.
std::string held_list_error_text(const HeldJobsAnswer& answer);
// The server has no queue of BIFOLA's: how to make one.
std::string no_holding_queue_text();
// No job of the user's held on those queues: the queues named, and how
// a job gets there.
std::string no_held_jobs_text(const std::vector<std::string>& queues);

// The server would not hand the document over, with its reason.
std::string held_fetch_error_text(const HeldDocument& document, const HeldJobsAnswer& answer);
// The document could not be kept in the run's private file in folder.
std::string held_copy_error_text(const HeldDocument& document, const std::string& folder, int error);

// Both sides printed, but the job could not be taken off the server.
std::string held_cancel_error_text(const HeldDocument& document, const HeldJobsAnswer& answer);
// Both sides printed from one document of a job of several: the job stays
// held for the others.
std::string held_job_kept_text(const HeldDocument& document);

// What the screen, the messages and the sides' jobs call the document: its
// own name as it was sent, else its job's title, else "(sin titulo)".
std::string held_document_name(const HeldDocument& document);
