// The printer as the CUPS print server's default destination: the one that
// LPDEST, PRINTER, lpoptions and the server's own default choose, on the
// server that CUPS_SERVER or client.conf name. It is looked up once, the
// first time the printer is asked anything; after that the printer asks
// for that destination by its name. Each job goes with that destination's
// options as lp would send them (print_server/job_options.h), the job's
// ticket on top.
#pragma once

#include <memory>

#include "print_server/printer_backend.h"

std::unique_ptr<PrinterBackend> make_cups_printer();
