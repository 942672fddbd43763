// A driverless network printer for the tests: the print server's own IPP
// Everywhere printer (ippeveprinter, from cups-ipp-utils) run in a fresh
// temporary folder, on a free port of this machine's own addresses, in
// front of which a print server makes a queue with `lpadmin -m everywhere`
// (support/driverless_queue.h).
//
// ippeveprinter will not start without a DNS-SD connection, so each printer
// gets a responder of its own (support/private_dnssd.h: a private D-Bus bus
// and an avahi-daemon in its own network and mount namespace). Only avahi
// is in that network namespace: the printer itself listens in the test's
// own, on every local address of its port, so the print server reaches it
// at 127.0.0.1, while its DNS-SD registration (its services added to an
// entry group and committed, as avahi's debug output shows) goes over the
// private bus to an avahi that announces nothing anywhere. Several
// printers may run at once, each with its own folder, bus, avahi and port.
//
// It keeps every document it gets (-k) in its spool folder, as
// "JOBID-NAME.pdf", or ".urf" and ".pwg" for raster. Each job, once its
// document is in, runs a small script of ours (-c) in place of
// ippeveprinter's simulated printing, which would take 5 to 15 seconds a job: ippeveprinter hands the
// script the job's attributes as IPP_* environment variables, and the
// script keeps them in a file of the job's own, named after its id and
// renamed into place when complete. That is where jobs() reads each job's
// attributes. (The -vvv log in log() holds them too, but several
// connections' requests are written to it line by line from threads of
// their own, the print server's status queries among them, so one
// request's lines can land among another's.)
//
// The constructor returns once the printer answers a Get-Printer-Attributes
// request (with a deadline); it throws std::runtime_error, with what the
// programs wrote, if it never does. A test that makes one starts with
// SKIP_WITHOUT_PRIVATE_NAMESPACES() (support/private_namespaces.h).
// Everything is stopped by process id in the destructor, the printer
// first. Starting one takes some 40 ms here (60 ms with a dozen starting
// at once), its queue some 15 ms more.
#pragma once

#include <chrono>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/started_process.h"
#include "support/e2e_run.h"
#include "support/private_dnssd.h"
#include "support/private_namespaces.h"

struct IppPrinterOptions {
    std::string name = "bifola-eve";  // printer-name, and the DNS-SD name
    bool two_sided = false;           // -2: sides-supported lists the two-sided sides too
    // Takes raster only, not application/pdf: PWG raster and Apple raster
    // (image/urf). The print server of Debian 13 (CUPS 2.4.10) makes no
    // driverless queue for a printer of PWG raster alone (it looks for
    // pwg-raster-document-resolution-supported as a keyword, and the
    // attribute is a resolution); for one that takes Apple raster too, both
    // releases make the queue, which sends it Apple raster.
    bool raster_only = false;
};

// A job as the printer processed it.
struct PrinterJob {
    int id = 0;
    std::string format;    // the document's format: "application/pdf", "image/urf", ...
    std::string document;  // the document's path in the spool folder
    // Its job attributes by name, each value as ippAttributeString writes
    // it: "sides" "one-sided", "copies" "2", "print-quality" "draft",
    // "media-col" "{media-size={x-dimension=21000 y-dimension=29700} ...}".
    // The printer's own job-id, job-uri, job-uuid, times of creation and
    // job-originating-user-name are among them.
    std::map<std::string, std::string> attributes;

    // The attribute's value; empty when the job has none of that name.
    std::string attribute(const std::string& name) const;
};

class IppEverywherePrinter {
public:
    explicit IppEverywherePrinter(IppPrinterOptions options = {});
    ~IppEverywherePrinter();
    IppEverywherePrinter(const IppEverywherePrinter&) = delete;
    IppEverywherePrinter& operator=(const IppEverywherePrinter&) = delete;

    int port() const { return port_; }
    // "ipp://127.0.0.1:PORT/ipp/print"
    std::string uri() const;
    const IppPrinterOptions& options() const { return options_; }

    // True once at least count jobs have been processed, their documents in
    // full and their attributes kept.
    bool wait_for_jobs(std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(30)) const;
    // Every job processed so far, oldest first.
    std::vector<PrinterJob> jobs() const;
    // The documents received so far, oldest first.
    std::vector<std::string> documents() const;
    // What ippeveprinter wrote (-vvv: each request and response with its
    // attributes), for failure messages.
    std::string log() const;

private:
    void start_printer();
    bool wait_until_answering();

    IppPrinterOptions options_;
    TempDir folder_;
    PrivateDnssd dnssd_;
    int port_ = 0;
    std::optional<StartedProcess> printer_;
};
