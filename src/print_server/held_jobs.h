// The user's jobs held on BIFOLA's holding queues (see
// print_server/holding_queue.h): listed, their documents fetched, and
// cancelled and purged once printed.
//
// Every call acts for the user libcups names (cupsUser(): the one running
// the program unless cupsSetUser() said otherwise), on the print server it
// names now, on a connection of its own.
//
// What the print server says and what it does not:
// - Get-Jobs (my-jobs) gives each held job its title (job-name), creation
//   time, job-k-octets and number-of-documents; of each document its
//   document-name-supplied and its formats (document-format-supplied and
//   -detected), one set each, in the documents' order. It keeps no size per
//   document, and it counts pages only once it prints: a job's pages are
//   known only from its job-impressions, which the print server of Debian
//   12 and 13 (CUPS 2.4) does not keep even when the application sends it.
// - CUPS-Get-Document hands a document's bytes to a user the queue's policy
//   allows: under the policy of the cupsd.conf that Debian installs, only
//   to the job's owner (and administrators). These calls hand over and cancel the user's own jobs
//   only, whatever the policy: another user's job is not_allowed.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

struct HeldDocument {
    std::string queue;          // the holding queue's name
    int job_id = 0;
    int document_number = 1;    // from 1, in the job's order
    int document_count = 1;     // how many documents the job has
    std::string title;          // the job's title (job-name)
    std::string document_name;  // the document's own name as sent, empty when not said
    std::string format;         // its MIME type as the server detected it (else as sent)
    std::time_t when = 0;       // when the job was sent
    // The job's size in bytes (job-k-octets, so rounded up to a whole KiB),
    // for a job of one document; -1 for a document of a job of several,
    // whose sizes the server does not keep apart.
    std::int64_t bytes = -1;
    int pages = -1;             // -1: not known (see above; so always, with CUPS 2.4)

    bool operator==(const HeldDocument&) const = default;
};

enum class HeldJobsError {
    none,
    server_unreachable,  // no answer from the print server
    not_allowed,         // the server refuses this user, or the job is another user's
    not_found,           // no such job (or not on that queue)
    not_held,            // the job is there but no longer held
    not_written,         // the document could not be written (system_error: the errno)
    failed,              // anything else the server refused (see server_reason)
};
struct HeldJobsAnswer {
    HeldJobsError error = HeldJobsError::none;
    std::string server_reason;  // the server's own words, when it said any
    int system_error = 0;

    bool operator==(const HeldJobsAnswer&) const = default;
};

struct HeldDocuments {
    HeldJobsAnswer answer;
    std::vector<std::string> queues;      // BIFOLA's queues on the server, by name
    std::vector<HeldDocument> documents;  // oldest job first, each job's documents in order
};
// The user's held documents on every queue of BIFOLA's.
HeldDocuments list_held_documents();

// Writes the document's bytes, as they were sent, to fd, and sets format to
// the document-format the server gives them; only while the job is the
// user's and still held on that queue. On an error fd may have received
// part of the document.
HeldJobsAnswer fetch_held_document(const HeldDocument& document, int fd, std::string& format);

// Cancels the user's job on that queue and purges it (purge-job): neither it
// nor its documents stay on the server.
HeldJobsAnswer cancel_held_job(const std::string& queue, int job_id);
