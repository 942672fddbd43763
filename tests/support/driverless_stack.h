// The driverless printer of a test, whole: a private print server, an IPP
// Everywhere printer and a driverless queue in front of it, made the
// server's default. Named apart where a test uses them:
//
//     DriverlessStack stack;
//     auto& [server, printer, queue] = stack;
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "support/cups_server.h"
#include "support/driverless_queue.h"
#include "support/ipp_everywhere_printer.h"

struct DriverlessStack {
    // server_queue names the server's own raw queue (support/cups_server.h).
    explicit DriverlessStack(IppPrinterOptions printer_options = {}, const std::vector<std::string>& defaults = {},
                             std::string server_queue = "bifola")
        : server(std::move(server_queue)), printer(printer_options), queue(server, printer, defaults)
    {
        server.make_default(queue.name());
    }
    DriverlessStack(const DriverlessStack&) = delete;
    DriverlessStack& operator=(const DriverlessStack&) = delete;

    CupsServer server;
    IppEverywherePrinter printer;
    DriverlessQueue queue;
};
