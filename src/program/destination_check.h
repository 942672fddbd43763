// The destination the run is to print to, asked for before the splash: a
// run on a printer that the print server says it does not have, or with
// no printer chosen at all, would wait for it for ever.
#pragma once

#include <string>

// Empty when the run can go on: the print server has the destination (and
// it is not one of BIFOLA's holding queues, which print nothing), or
// does not answer (its printer wait is for that). Else the message that
// ends the run: what chose the name (LPDEST, PRINTER, an lpoptions file),
// or that nothing did, and how to list the printers and choose one.
std::string check_destination();

// The same for bifola --jobs, and first a destination that is one of
// BIFOLA's own queues, which hold every job and print none: the message
// names it and says how to name the real printer (lpoptions -d, or PRINTER
// for one run; LPDEST or PRINTER changed or taken away when one of them
// chose it).
std::string check_held_jobs_destination();
