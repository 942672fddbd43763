/*
 * Runs ippeveprinter as a child process and turns the files it leaves behind into job records. The
 * constructor lays out the folder and the job script, then tries ports until the printer answers
 * an IPP request. After that the folder is the only channel for jobs: the script leaves one .env
 * file per job, wait_for_jobs() counts those files, jobs() parses them, and documents() lists the
 * spool beside them. Call wait_for_jobs() before jobs() or documents(), which report whatever is
 * there at that moment without waiting.
 */
#include "support/ipp_everywhere_printer.h"

#include <cups/cups.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <thread>

#include "files/unique_fd.h"
#include "support/run_fixture.h"
#include "support/test_deadline.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Run by ippeveprinter for each job with the document as $1 and the job's
// attributes as IPP_* variables: every variable kept, NUL-separated, in
// JOBS/ID.env, which appears whole.
std::string job_script(const std::string& jobs)
{
    // The assignment before env puts the document's path among the variables written, which is
    // where read_job finds DOCUMENT. The unfinished file ends in .part, so a search for .env
    // cannot pick it up half written. The folder stands in single quotes, so its path must not
    // contain one.
    return "#!/bin/sh\n"
           "DOCUMENT=\"$1\" env -0 > '" + jobs + "/'\"$IPP_JOB_ID.part\" &&\n"
           "  mv '" + jobs + "/'\"$IPP_JOB_ID.part\" '" + jobs + "/'\"$IPP_JOB_ID.env\"\n";
}

// A port that nothing listens on, for IPv4 and IPv6 alike, at the time of
// asking: the kernel's choice for a dual-stack socket, then let go.
int free_port()
{
    // The descriptor is closed on return, leaving the port free for ippeveprinter but also for
    // anybody else; start_printer copes with losing it.
    UniqueFd probe(::socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0));
    // Zero makes the IPv6 socket cover IPv4 as well, so a port taken in either family is not
    // chosen.
    int v6_only = 0;
    sockaddr_in6 address{};
    address.sin6_family = AF_INET6;
    address.sin6_addr = in6addr_any;
    // The zeroed address asks for port 0, which lets the kernel choose; getsockname then
    // overwrites address with the real port, in network byte order.
    socklen_t length = sizeof address;
    if (!probe.valid() || ::setsockopt(probe.get(), IPPROTO_IPV6, IPV6_V6ONLY, &v6_only, sizeof v6_only) != 0 ||
        ::bind(probe.get(), reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::getsockname(probe.get(), reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error(std::string("cannot find a free port: ") + std::strerror(errno));
    return ntohs(address.sin6_port);
}

// One attempt, with a limit of 1000 ms on connecting. An open port is not enough: the reply must
// have status OK and carry printer-state.
bool printer_answers(int port, const std::string& uri)
{
    std::unique_ptr<http_t, void (*)(http_t*)> http(
        httpConnect2("127.0.0.1", port, nullptr, AF_INET, HTTP_ENCRYPTION_IF_REQUESTED, 1, 1000, nullptr),
        httpClose);
    if (!http)
        return false;
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.c_str());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "printer-state");
    // cupsDoRequest frees the request itself, so only the response needs an owner here.
    std::unique_ptr<ipp_t, void (*)(ipp_t*)> response(cupsDoRequest(http.get(), request, "/ipp/print"), ippDelete);
    return response && ippGetStatusCode(response.get()) == IPP_STATUS_OK &&
           ippFindAttribute(response.get(), "printer-state", IPP_TAG_ENUM);
}

// "IPP_PRINT_QUALITY" -> "print-quality"
std::string attribute_name(std::string_view variable)
{
    // Drops "IPP_"; the caller has already checked that prefix.
    std::string name(variable.substr(4));
    for (char& c : name)
        c = c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

// A job's variables as the script kept them. ippeveprinter also passes the
// printer's defaults (IPP_..._DEFAULT) and its pwg-* attributes (IPP_PWG_...),
// which are not the job's.
PrinterJob read_job(const std::string& path)
{
    PrinterJob job;
    std::string text = read_file(path);
    for (std::size_t start = 0; start < text.size();) {
        // The last entry may lack its NUL: find then gives npos and min cuts it at the text's end.
        // For "A=1", NUL, "B=2" (7 bytes) the ends are 3 and 7, and start becomes 4, then 8, which
        // stops the loop.
        std::size_t end = std::min(text.find('\0', start), text.size());
        std::string_view entry(text.data() + start, end - start);
        start = end + 1;
        // Split at the first equals sign only, as values such as media-col hold more of them.
        std::size_t equals = entry.find('=');
        if (equals == std::string_view::npos)
            continue;
        std::string_view variable = entry.substr(0, equals), value = entry.substr(equals + 1);
        if (variable == "CONTENT_TYPE")
            job.format = value;
        else if (variable == "DOCUMENT")
            job.document = value;
        else if (variable.starts_with("IPP_") && !variable.ends_with("_DEFAULT") && !variable.starts_with("IPP_PWG_"))
            job.attributes[attribute_name(variable)] = value;
    }
    // Gives 0 when the script kept no IPP_JOB_ID.
    job.id = std::atoi(job.attribute("job-id").c_str());
    return job;
}

// The files of a folder whose names end in suffix, by the job id they start
// with, oldest first.
std::vector<std::string> job_files(const std::string& folder, std::string_view suffix)
{
    std::vector<std::pair<int, std::string>> found;
    // With an error code, a folder that cannot be opened yields an empty list instead of an
    // exception.
    std::error_code ignored;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ignored)) {
        std::string name = entry.path().filename().string();
        if (name.ends_with(suffix))
            found.emplace_back(std::atoi(name.c_str()), entry.path().string());
    }
    // Pairs compare by number first, so job 2 comes before job 10, which sorting by name would
    // reverse. The path settles equal ids.
    std::sort(found.begin(), found.end());
    std::vector<std::string> paths;
    for (auto& [id, path] : found)
        paths.push_back(std::move(path));
    return paths;
}

}  // namespace

std::string PrinterJob::attribute(const std::string& name) const
{
    auto found = attributes.find(name);
    return found == attributes.end() ? std::string() : found->second;
}

// dnssd_ is built from folder_'s path, so folder_ must stay declared before it.
IppEverywherePrinter::IppEverywherePrinter(IppPrinterOptions options)
    : options_(std::move(options)), dnssd_(folder_.str())
{
    for (const char* name : {"spool", "jobs"})
        fs::create_directory(folder_.path() / name);
    std::string script = (folder_.path() / "keep-job").string();
    write_file(script, job_script((folder_.path() / "jobs").string()));
    // The script needs its execute bit before the printer is told to run it.
    fs::permissions(script, fs::perms::owner_all);
    start_printer();
}

// Members go in reverse order of declaration: printer_, then dnssd_, then folder_. Moving the
// fields would take the bus or the folder away from a running printer.
IppEverywherePrinter::~IppEverywherePrinter() = default;

std::string IppEverywherePrinter::uri() const
{
    return "ipp://127.0.0.1:" + std::to_string(port_) + "/ipp/print";
}

// Another program may take the port between our asking and ippeveprinter's
// binding it; ippeveprinter then ends at once, and another port is tried.
void IppEverywherePrinter::start_printer()
{
    for (int attempt = 0; attempt < 5; ++attempt) {
        port_ = free_port();
        const char* formats =
            options_.raster_only ? "image/pwg-raster,image/urf" : "application/pdf,image/pwg-raster";
        std::vector<std::string> command{"ippeveprinter", "-p", std::to_string(port_), "-f", formats,
                                         "-k", "-d", (folder_.path() / "spool").string(),
                                         "-c", (folder_.path() / "keep-job").string(), "-vvv"};
        if (options_.two_sided)
            command.push_back("-2");
        command.push_back(options_.name);
        printer_.emplace(command, (folder_.path() / "printer.log").string(),
                         std::map<std::string, std::string>{{"DBUS_SYSTEM_BUS_ADDRESS", dnssd_.bus_address()}});
        if (wait_until_answering())
            return;
        // The output has to be read before reset() destroys the process object. Only an output
        // that mentions "listener" counts as a lost port and earns another attempt; another early
        // exit throws at once.
        std::string log = printer_->output();
        printer_.reset();
        if (log.find("listener") == std::string::npos)
            throw std::runtime_error("ippeveprinter did not start: " + log);
    }
    throw std::runtime_error("ippeveprinter found no free port");
}

// True once the printer answers; false when it ended (its port taken).
bool IppEverywherePrinter::wait_until_answering()
{
    auto deadline = Clock::now() + within_test(20s);
    while (!printer_answers(port_, uri())) {
        if (printer_->wait_exit())
            return false;
        // Checked after a failed request and after the exit check, so a printer that has ended is
        // reported as such and not as a timeout.
        if (Clock::now() >= deadline)
            throw std::runtime_error("ippeveprinter does not answer on port " + std::to_string(port_) + ": " +
                                     printer_->output());
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

bool IppEverywherePrinter::wait_for_jobs(std::size_t count, std::chrono::milliseconds timeout) const
{
    auto deadline = Clock::now() + within_test(timeout);
    // The folder is read before the clock, so even a zero timeout gets one look.
    while (job_files((folder_.path() / "jobs").string(), ".env").size() < count) {
        if (Clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

std::vector<PrinterJob> IppEverywherePrinter::jobs() const
{
    std::vector<PrinterJob> result;
    for (const std::string& path : job_files((folder_.path() / "jobs").string(), ".env"))
        result.push_back(read_job(path));
    return result;
}

std::vector<std::string> IppEverywherePrinter::documents() const
{
    // With a command, ippeveprinter also keeps its output as ID-NAME.prn.
    std::vector<std::string> result;
    // The empty suffix matches every name.
    for (std::string& path : job_files((folder_.path() / "spool").string(), ""))
        if (!path.ends_with(".prn"))
            result.push_back(std::move(path));
    return result;
}

std::string IppEverywherePrinter::log() const
{
    // Empty while no process is held.
    return printer_ ? printer_->output() : std::string();
}
