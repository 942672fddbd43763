// A driverless queue on a test's print server (support/cups_server.h) in
// front of a test's IPP Everywhere printer (support/ipp_everywhere_printer.h):
// `lpadmin -p NAME -E -v ipp://127.0.0.1:PORT/ipp/print -m everywhere`, the
// way the server's next major version makes every queue. lpadmin asks the
// printer what it takes and makes the queue's driver from the answer; the
// server's filters then turn each job into what the printer takes (PDF,
// or raster for a printer that takes only raster).
//
// Administrator's defaults are lpadmin -o options given in defaults, set
// as an administrator would once the queue is made: "number-up-default=2",
// "media-default=iso_a4_210x297mm", "sides=two-sided-long-edge" (the
// queue's driver then prints both sides by default; the server keeps its
// driver's sides default over "sides-default=...", measured).
//
// The constructor returns once the server lists the queue, idle and
// accepting jobs (with a deadline), and throws std::runtime_error, with
// lpadmin's words or the server's log, otherwise. The queue goes with its
// server.
#pragma once

#include <cups/cups.h>

#include <string>
#include <vector>

#include "support/cups_server.h"
#include "support/e2e_run.h"
#include "support/ipp_everywhere_printer.h"

class DriverlessQueue {
public:
    DriverlessQueue(CupsServer& server, const IppEverywherePrinter& printer,
                    const std::vector<std::string>& defaults = {}, std::string name = "bifola-eve");
    DriverlessQueue(const DriverlessQueue&) = delete;
    DriverlessQueue& operator=(const DriverlessQueue&) = delete;

    const std::string& name() const { return name_; }

private:
    void wait_until_idle(const CupsServer& server) const;
    // True once every "name-default=value" (or "name=value", a default of
    // the driver) of defaults is the queue's "name-default" on the server.
    bool has_defaults(const CupsServer& server, const std::vector<std::string>& defaults) const;
    // What the server gives for each of them, "name-default=value ...".
    std::string given_defaults(const CupsServer& server, const std::vector<std::string>& defaults) const;
    // The queue's IPP attribute as text; empty when the server has none.
    std::string queue_default(http_t* http, const std::string& attribute) const;

    TempDir folder_;  // lpadmin's words
    std::string name_;
};
