// A test's print server whose default destination is a driverless queue in
// front of the print server's own IPP Everywhere printer, one that prints
// both sides, with the defaults its administrator set: both sides, two
// pages a sheet. A test that makes one starts with
// SKIP_WITHOUT_PRIVATE_NAMESPACES().
#pragma once

#include "support/cups_server.h"
#include "support/driverless_queue.h"
#include "support/ipp_everywhere_printer.h"

struct TwoSidedDriverlessQueue {
    TwoSidedDriverlessQueue() { server.make_default(queue.name()); }

    CupsServer server;
    IppEverywherePrinter printer{{.two_sided = true}};
    DriverlessQueue queue{server, printer, {"sides=two-sided-long-edge", "number-up-default=2"}};
};
