// A printer shared with other users: whether one of their jobs went
// through it while the paper was being turned over, and the screen that
// says so before the other side is sent.
#pragma once

#include "print_server/listed_jobs.h"

// The other users' jobs among those listed that went through the printer
// once the last side had printed: a job not of the last job's owner that
// the printer took up and had not finished before the last job completed.
// One completed in the same second counts: the server's times cannot
// tell which of the two went first, and its sheets may be in the stack
// either way. None when the server cannot say.
int jobs_of_others_since_last(const DestinationJobs& jobs);

// What came of asking.
enum class SharedPrinter {
    none,    // no other user's job, or the server cannot say: nothing shown
    seen,    // the screen was up, and a key other than ESC took it away
    escape,  // ESC on the screen: the run ends there, the page files kept
};

// Before a later side, its print image up: asks the server for the
// destination's jobs; when other users' jobs printed since the side
// before, shows the screen that says so, with their count, and waits for
// a key.
SharedPrinter check_shared_printer();
