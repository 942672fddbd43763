// What stands behind the printer: the print server in the program, an
// in-memory printer in the tests.
#pragma once

#include <string>
#include <string_view>

#include "paper/paper.h"
#include "print_server/job_ticket.h"
#include "print_server/listed_jobs.h"

// What a job's document is: the page files' text as it is, or PDF pages.
enum class JobFormat { text, pdf };

// Where a job that was sent whole stands on the printer.
enum class JobState {
    none,       // no job has been sent whole yet
    waiting,    // still pending or printing, or the server cannot tell now
    completed,  // printed (or gone from the server's list)
    cancelled,  // cancelled on the server
    aborted,    // the server gave up on it: a filter or the device failed
};

// What a destination says of the paper asked for.
enum class PaperAnswer {
    listed,      // it has that paper (or, none asked for, a default one)
    not_listed,  // it lists its sizes, and that one is not among them
    not_said,    // it lists no sizes at all (a raw queue), or cannot be asked
};

// Why the printer refused a job or failed while it was being sent.
enum class JobFault {
    unknown,           // nothing said why
    no_server,         // the print server cannot be reached (detail: its address)
    no_default,        // the server has no default printer
    no_answer,         // the printer does not answer
    jobs_refused,      // the printer takes no jobs
    document_refused,  // the printer does not take the job's document
    no_open_job,       // a write or a finish without a job open
    not_received,      // the printer has not received the job
    sending_cut,       // the sending to the printer was cut off
    connection_lost,   // the connection to the print server was lost
    server_reason,     // the server's own reason (detail)
};
struct JobError {
    JobFault fault = JobFault::unknown;
    std::string detail;

    bool operator==(const JobError&) const = default;
};

// What chose the destination that the print server is asked for: the
// first of these that names one, in the order libcups takes them.
enum class DestinationChooser {
    lpdest,          // the LPDEST variable
    printer,         // the PRINTER variable (unless it says "lp")
    user_options,    // the Default line of the user's lpoptions file
    system_options,  // the Default line of the system's lpoptions file
    server,          // none of them: the print server's own default
};

// What the print server says of the destination a run is to print to.
enum class DestinationFound {
    found,
    missing,     // it answered that it has no destination of the name chosen
    no_default,  // nothing chose one, and it has no default of its own
    no_answer,   // it did not answer at all (it may yet)
};

struct DestinationAnswer {
    DestinationFound found = DestinationFound::found;
    DestinationChooser chooser = DestinationChooser::server;
    std::string name;  // the name chosen, with "/instance" when it has one
    std::string file;  // the lpoptions file, when one chose it
};

struct JobStatus {
    JobState state = JobState::none;
    std::string reason;  // the server's message about the job, if any
};

class PrinterBackend {
public:
    virtual ~PrinterBackend() = default;
    // The destination's name (with "/instance" when it has one), found the
    // first time it is needed, by this call or any other, and kept: every
    // later call and job goes to that destination, whatever the default
    // becomes meanwhile. Empty while none can be found.
    virtual std::string destination() = 0;
    // Looks the destination up as destination() does, and says what the
    // print server answered; for one it does not have, what chose it. A
    // printer that is not behind a print server is always found.
    virtual DestinationAnswer find_destination() { return {}; }
    virtual int status() = 0;
    // True when the destination takes the text as it is: a queue with no
    // driver behind it (or a destination that cannot be asked, whose job
    // will then report the fault).
    virtual bool takes_text() = 0;
    // The destination's paper and its hardware margins: the one named by
    // media (any name the print server knows), else its default. Paper is
    // set only when the answer is listed.
    virtual PaperAnswer paper(const std::string& media, Paper& paper) = 0;
    // Opens a job with this title and document format, with the ticket's
    // copies, paper (when it names one) and options; false (with
    // error()) if refused.
    virtual bool open_job(const std::string& title, JobFormat format, const JobTicket& ticket) = 0;
    virtual bool write(std::string_view bytes) = 0;
    // Completes the open job so the printer starts on it.
    virtual bool finish_job() = 0;
    // Cancels the open job, if any; used on every way out that did not finish it.
    virtual void cancel_job() = 0;
    // Where the last job completed by finish_job() stands.
    virtual JobStatus last_job() = 0;
    // Cancels the last job completed by finish_job() if the printer still
    // holds it (a job it stopped is otherwise left in its queue, to print
    // when someone restarts it); used when the run gives up on that job.
    virtual void cancel_last_job() = 0;
    // The destination's jobs as the server lists them now, the last job
    // completed by finish_job() read back apart; not_said before one.
    virtual DestinationJobs destination_jobs() = 0;
    // Why the last call that failed did.
    virtual JobError error() = 0;
};
