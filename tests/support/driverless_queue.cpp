#include "support/driverless_queue.h"

#include <cups/cups.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <thread>

#include "support/child_process.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// lpadmin waits on the printer's answers; a loaded machine makes it slow.
constexpr auto lpadmin_timeout = 60s;

}  // namespace

DriverlessQueue::DriverlessQueue(CupsServer& server, const IppEverywherePrinter& printer,
                                 const std::vector<std::string>& defaults, std::string name)
    : name_(std::move(name))
{
    run_to_end({"lpadmin", "-h", server.socket_path(), "-p", name_, "-E", "-v", printer.uri(), "-m", "everywhere"},
               folder_.str() + "/lpadmin.out", lpadmin_timeout);
    // Once the queue has its driver: the call that makes the queue writes
    // the driver from the printer's answer last, over that call's own
    // defaults (a two-sided default given there is lost, measured).
    if (!defaults.empty()) {
        std::vector<std::string> command{"lpadmin", "-h", server.socket_path(), "-p", name_};
        for (const std::string& option : defaults)
            command.insert(command.end(), {"-o", option});
        run_to_end(command, folder_.str() + "/lpadmin-defaults.out", lpadmin_timeout);
    }
    wait_until_idle(server);
}

void DriverlessQueue::wait_until_idle(const CupsServer& server) const
{
    // A connection of its own: libcups keeps the first server it was told of
    // for CUPS_HTTP_DEFAULT, and an earlier test's may be gone.
    std::unique_ptr<http_t, void (*)(http_t*)> http(
        httpConnect2(server.socket_path().c_str(), 0, nullptr, AF_UNSPEC, HTTP_ENCRYPTION_IF_REQUESTED, 1, 5000,
                     nullptr),
        httpClose);
    if (!http)
        throw std::runtime_error("cannot connect to " + server.socket_path());
    auto deadline = Clock::now() + 30s;
    for (;;) {
        std::unique_ptr<cups_dest_t, void (*)(cups_dest_t*)> dest(
            cupsGetNamedDest(http.get(), name_.c_str(), nullptr), [](cups_dest_t* d) { cupsFreeDests(1, d); });
        if (dest) {
            const char* state = cupsGetOption("printer-state", dest->num_options, dest->options);
            const char* accepting = cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
            if (state && std::string(state) == "3" && accepting && std::string(accepting) == "true")
                return;
        }
        if (Clock::now() >= deadline)
            throw std::runtime_error("the queue " + name_ + " is not idle: " + server.log());
        std::this_thread::sleep_for(10ms);
    }
}
