// bifola --jobs: the document of a job that one of BIFOLA's queues holds
// on the print server (printed there from any application), taken as the
// run's document, and its job taken off the server once both sides have
// printed.
#pragma once

#include "files/private_copy.h"
#include "print_server/held_jobs.h"

// Up to the run's document: the destination checked (never one of
// BIFOLA's queues), the user's held documents listed, one chosen on the
// screen, and that one fetched into copy, a private file of the run beside
// the page files; document_file and document_name name it then. Every
// other way ends the run from here, the job left held and untouched: no
// held job (status 0, the queues named), ESC on the list (status 0), a
// fault (status 1, with the server's reason).
HeldDocument take_held_document(PrivateCopy& copy);

// Once both sides have printed: the job cancelled and purged from the
// server, unless it holds other documents (a warning says it stays). A job
// the server would not take off is reported, and the run ends with
// status 1.
void finish_held_document(const HeldDocument& document);
