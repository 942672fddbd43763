#include "support/driverless_queue.h"

#include <cups/cups.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <thread>

#include "support/started_process.h"
#include "support/test_deadline.h"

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
    // The driver is written in the background too: defaults set before it
    // is done are lost with it, now and then. They are set again until the
    // server gives them back.
    auto deadline = Clock::now() + within_test(lpadmin_timeout);
    while (!defaults.empty()) {
        std::vector<std::string> command{"lpadmin", "-h", server.socket_path(), "-p", name_};
        for (const std::string& option : defaults)
            command.insert(command.end(), {"-o", option});
        run_to_end(command, folder_.str() + "/lpadmin-defaults.out", lpadmin_timeout);
        auto settled = Clock::now() + 2s;
        while (!has_defaults(server, defaults) && Clock::now() < settled)
            std::this_thread::sleep_for(20ms);
        if (has_defaults(server, defaults))
            break;
        if (Clock::now() >= deadline)
            throw std::runtime_error("the queue " + name_ + " does not keep its defaults (it gives " +
                                     given_defaults(server, defaults) + "): " + server.log());
    }
    wait_until_idle(server);
}

namespace {

// A connection of its own: libcups keeps the first server it was told of
// for CUPS_HTTP_DEFAULT, and an earlier test's may be gone.
std::unique_ptr<http_t, void (*)(http_t*)> connect_to(const CupsServer& server)
{
    std::unique_ptr<http_t, void (*)(http_t*)> http(
        httpConnect2(server.socket_path().c_str(), 0, nullptr, AF_UNSPEC, HTTP_ENCRYPTION_IF_REQUESTED, 1, 5000,
                     nullptr),
        httpClose);
    if (!http)
        throw std::runtime_error("cannot connect to " + server.socket_path());
    return http;
}

}  // namespace

std::string DriverlessQueue::queue_default(http_t* http, const std::string& attribute) const
{
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    const std::string uri = "ipp://localhost/printers/" + name_;
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.c_str());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, attribute.c_str());
    std::unique_ptr<ipp_t, void (*)(ipp_t*)> response(cupsDoRequest(http, request, "/"), ippDelete);
    ipp_attribute_t* found = response ? ippFindAttribute(response.get(), attribute.c_str(), IPP_TAG_ZERO) : nullptr;
    if (found == nullptr)
        return {};
    if (ippGetValueTag(found) == IPP_TAG_INTEGER || ippGetValueTag(found) == IPP_TAG_ENUM)
        return std::to_string(ippGetInteger(found, 0));
    const char* value = ippGetString(found, 0, nullptr);
    return value ? value : "";
}

namespace {

// "name-default" for "name-default=value" and for "name=value": the server
// gives each as the queue's "name-default", a default of the driver too.
std::string default_attribute(const std::string& option)
{
    std::string attribute = option.substr(0, option.find('='));
    return attribute.ends_with("-default") ? attribute : attribute + "-default";
}

}  // namespace

bool DriverlessQueue::has_defaults(const CupsServer& server, const std::vector<std::string>& defaults) const
{
    auto http = connect_to(server);
    for (const std::string& option : defaults)
        if (queue_default(http.get(), default_attribute(option)) != option.substr(option.find('=') + 1))
            return false;
    return true;
}

std::string DriverlessQueue::given_defaults(const CupsServer& server, const std::vector<std::string>& defaults) const
{
    auto http = connect_to(server);
    std::string given;
    for (const std::string& option : defaults) {
        std::string attribute = default_attribute(option);
        given += (given.empty() ? "" : " ") + attribute + "=" + queue_default(http.get(), attribute);
    }
    return given;
}

void DriverlessQueue::wait_until_idle(const CupsServer& server) const
{
    auto http = connect_to(server);
    auto deadline = Clock::now() + within_test(30s);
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
