/*
 * Runs a private cupsd out of a temporary directory, reached through a Unix socket there, with
 * queues that print to loopback ports. The constructor writes the configuration, starts the
 * daemon, waits until the socket answers and then adds the queues, as lpadmin needs a server that
 * answers. Changes go through the command line tools in run_tool, whose output file is overwritten
 * by each run, so lp's job number must be read before the next tool starts. Queries go through
 * libcups, on a new connection each time. The tools that disable, enable, reject, accept and
 * cancel act on the current default queue.
 */
#include "support/cups_server.h"

#include <cups/cups.h>
#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <thread>

#include "files/unique_fd.h"
#include "support/test_deadline.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// A file that cannot be opened reads as empty, so an error message that quotes a log can still be
// built when the log does not exist.
std::string read_text(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void write_text(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // The flush brings out a write error, such as a full disk, that the buffered output above
    // would not show yet.
    if (!out.flush())
        throw std::runtime_error("cannot write " + path);
}

// The CUPS programs live in /usr/sbin, which a test's PATH may lack.
std::string tool_path(const std::string& name)
{
    for (const char* directory : {"/usr/sbin/", "/usr/bin/", "/sbin/"}) {
        std::string path = directory + name;
        if (::access(path.c_str(), X_OK) == 0)
            return path;
    }
    // posix_spawn does not search PATH, so a bare name is looked up in the current directory;
    // where it is not found, the error names the program.
    return name;
}

// Starts a program with standard input from /dev/null and both outputs into
// output_path.
pid_t spawn(const std::vector<std::string>& arguments, const std::string& output_path)
{
    std::vector<char*> argv;
    // argv points into the strings of arguments, which outlive the posix_spawn call; the cast is
    // there because argv is declared with char* elements.
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output_path.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // File actions run in the order they were added, so standard output is the file by now.
    // Sharing one open file means sharing its position, and the two streams do not overwrite each
    // other.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = -1;
    std::string program = tool_path(arguments.front());
    int error = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number itself, so errno is not consulted.
    if (error != 0)
        throw std::runtime_error("cannot start " + program + ": " + std::strerror(error));
    return pid;
}

// The exit status once the process has ended within timeout (128+N when
// signal N ended it); -1 if it still runs.
int wait_for_exit(pid_t pid, std::chrono::milliseconds timeout)
{
    // The process is looked at before the clock, so a timeout of 0 is a single check that does not
    // block: it gives the status of a process that has ended and -1 for one still running. A
    // status is given out once, since waitpid reaps the process; a second call for the same pid
    // gets 255.
    auto deadline = Clock::now() + timeout;
    for (;;) {
        int status = 0;
        pid_t ended = ::waitpid(pid, &status, WNOHANG);
        if (ended == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        if (ended < 0 && errno != EINTR)
            return 255;  // not our child any more
        if (Clock::now() >= deadline)
            return -1;
        std::this_thread::sleep_for(5ms);
    }
}

// The driver of the queue with a driver, from cups-filters.
constexpr const char* generic_pdf_ppd = "/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd";

// Connecting is the test, as the socket's file can exist while nothing listens on it.
bool socket_answers(const std::string& path)
{
    UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The copy stops one byte short of the zeroed array, so the path stays terminated; a longer
    // one would be cut.
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    return fd.valid() && ::connect(fd.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
}

std::unique_ptr<http_t, void (*)(http_t*)> connect_to(const std::string& socket_path)
{
    // A host that starts with a slash is taken as a local socket, for which the port means
    // nothing. The connection attempt is given up after 5000 ms, and the pointer closes the
    // connection when the caller drops it.
    std::unique_ptr<http_t, void (*)(http_t*)> http(
        httpConnect2(socket_path.c_str(), 0, nullptr, AF_UNSPEC, HTTP_ENCRYPTION_IF_REQUESTED, 1, 5000, nullptr),
        httpClose);
    if (!http)
        throw std::runtime_error("cannot connect to " + socket_path);
    return http;
}

}  // namespace

CupsServer::Directory::Directory()
{
    // Under /tmp: the socket path must stay short, and the queue's backend
    // (user lp) must be able to reach the directory.
    char pattern[] = "/tmp/bifola-cups.XXXXXX";
    if (!::mkdtemp(pattern))
        throw std::runtime_error(std::string("mkdtemp: ") + std::strerror(errno));
    path = pattern;
}

CupsServer::Directory::~Directory()
{
    std::error_code ignored;
    // The error_code form does not throw on a failed removal, which a destructor must not do.
    std::filesystem::remove_all(path, ignored);
}

void CupsServer::Process::stop()
{
    // kill treats 0 as the caller's own process group and -1 as every process it may signal, so a
    // pid that names no child must not get past here.
    if (pid <= 0)
        return;
    ::kill(pid, SIGTERM);
    ::kill(pid, SIGCONT);  // a paused process acts on the SIGTERM only once it runs
    if (wait_for_exit(pid, 10s) < 0) {
        ::kill(pid, SIGKILL);
        // Waits again to reap the killed process, which would otherwise stay a zombie.
        wait_for_exit(pid, 10s);
    }
    // Makes a second stop do nothing, and keeps a later signal from reaching another process that
    // was given the same number.
    pid = -1;
}

// Members are initialised in the order the class declares them, not the order written here:
// raw_queue_ has to copy the name before queue_ moves it away, and directory_ has to exist before
// socket_path_ is built from it.
CupsServer::CupsServer(std::string queue)
    : raw_queue_(queue),
      queue_(std::move(queue)),
      socket_path_(directory_.path + "/cups.sock"),
      server_variable_("CUPS_SERVER", socket_path_)
{
    write_configuration(false);
    start();
    add_queue(raw_queue_, "socket://127.0.0.1:" + std::to_string(printer_.port()), nullptr);
    // snmp=false: the backend does not wait for the printer to tell it its page count.
    add_queue(driver_queue(), "socket://127.0.0.1:" + std::to_string(driver_printer_.port()) + "/?snmp=false",
              generic_pdf_ppd);
    // Sets queue_ as well, so the operations on the current queue start out on the raw one.
    make_default(raw_queue_);
}

void CupsServer::start()
{
    const std::string& dir = directory_.path;
    // With -f cupsd stays in the foreground. Otherwise it would fork into the background, and the
    // pid kept here would not be the server's.
    cupsd_.pid = spawn({"cupsd", "-f", "-c", dir + "/cupsd.conf", "-s", dir + "/cups-files.conf"},
                       dir + "/cupsd.out");
    wait_until_answering();
}

// cupsd reads its policy at start, hence the restart. The directory stays, and with it the queues
// added before, so they need not be added again, which the new policy would no longer let lpadmin
// do.
void CupsServer::refuse_administration()
{
    cupsd_.stop();
    write_configuration(true);
    start();
}

// After -p, the option -E enables the queue and lets it accept jobs. A null driver makes a raw
// queue, which passes a job on unfiltered; otherwise driver is the path of a PPD file.
void CupsServer::add_queue(const std::string& name, const std::string& device, const char* driver)
{
    if (driver)
        run_tool({"lpadmin", "-h", socket_path_, "-p", name, "-E", "-v", device, "-P", driver});
    else
        run_tool({"lpadmin", "-h", socket_path_, "-p", name, "-E", "-v", device, "-m", "raw"});
}

void CupsServer::make_default(const std::string& queue)
{
    run_tool({"lpadmin", "-h", socket_path_, "-d", queue});
    // Reached only when lpadmin succeeded, as run_tool throws on failure, so queue_ does not run
    // ahead of the server.
    queue_ = queue;
}

void CupsServer::remove_queue(const std::string& queue)
{
    run_tool({"lpadmin", "-h", socket_path_, "-x", queue});
}

std::string CupsServer::add_failing_queue()
{
    // The port is bound but never listened on: connections to it are refused, and no other program
    // can be given it while the descriptor is held. The address asks for port 0, so the system
    // picks a free one, and getsockname then reads back which. A second call lets go of the port
    // of the first.
    refusing_port_.reset(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (!refusing_port_.valid() || ::bind(refusing_port_.get(), reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::getsockname(refusing_port_.get(), reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error(std::string("cannot reserve a port: ") + std::strerror(errno));
    // contimeout: the socket backend gives up after a second instead of a week.
    std::string name = raw_queue_ + "-failing";
    add_queue(name, "socket://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/?contimeout=1",
              generic_pdf_ppd);
    return name;
}

std::string CupsServer::add_failing_filter_queue()
{
    std::string driver = read_text(generic_pdf_ppd);
    const std::string filter = "*cupsFilter: \"application/vnd.cups-pdf 0 -\"";
    std::size_t at = driver.find(filter);
    // Without that line the replacement could not be made and the queue would print normally, so
    // its absence is an error.
    if (at == std::string::npos)
        throw std::runtime_error(std::string("no cupsFilter line in ") + generic_pdf_ppd);
    // The dash means that no filter is run. With /bin/false in its place the filter step fails,
    // while the device is still a printer that answers, so the failure comes from the filter
    // alone.
    driver.replace(at, filter.size(), "*cupsFilter: \"application/vnd.cups-pdf 0 /bin/false\"");
    std::string path = directory_.path + "/failing-filter.ppd";
    write_text(path, driver);
    std::string name = raw_queue_ + "-bad-filter";
    add_queue(name, "socket://127.0.0.1:" + std::to_string(driver_printer_.port()) + "/?snmp=false",
              path.c_str());
    return name;
}

void CupsServer::cancel_jobs()
{
    run_tool({"cancel", "-h", socket_path_, "-a", queue_});
}

CupsServer::~CupsServer() = default;

void CupsServer::write_configuration(bool refuse_administration) const
{
    const std::string& dir = directory_.path;
    std::string run_as;
    bool as_root = ::geteuid() == 0;
    gid_t lp_group = 0;
    if (as_root) {
        // cupsd will not run jobs as root; they run as lp, which needs to
        // reach the directory and write to the spool, cache and temporary ones.
        const group* lp = ::getgrnam("lp");
        if (!lp)
            throw std::runtime_error("no group lp on this system");
        lp_group = lp->gr_gid;
        run_as = "User lp\nGroup lp\nSystemGroup root\n";
    }
    auto make_reachable = [&](const std::string& path, mode_t mode) {
        // Only root may give a file away, so the owner is changed just when running as root; group
        // lp then gets its access through the group bits of the mode.
        if (::chmod(path.c_str(), mode) != 0 || (as_root && ::chown(path.c_str(), 0, lp_group) != 0))
            throw std::runtime_error("cannot set up " + path + ": " + std::strerror(errno));
    };
    make_reachable(dir, 0755);
    for (const char* name : {"spool", "cache", "state", "tmp", "ppd"}) {
        std::string path = dir + "/" + name;
        // Made at the first start; a restart finds them there.
        if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
            throw std::runtime_error("mkdir " + path + ": " + std::strerror(errno));
        // Sets the final mode by chmod, as the one given to mkdir is narrower and subject to the
        // umask. The temporary directory gets the sticky bit too, so a user there can delete only
        // files of their own.
        make_reachable(path, std::string_view(name) == "tmp" ? 01770 : 0770);
    }

    // What cupsd writes is pointed into the directory, which keeps this server apart from the
    // system's own; its programs and data files are still those installed under /usr.
    write_text(dir + "/cups-files.conf",
               run_as +
                   "ServerRoot " + dir + "\n"
                   "StateDir " + dir + "/state\n"
                   "CacheDir " + dir + "/cache\n"
                   "RequestRoot " + dir + "/spool\n"
                   "TempDir " + dir + "/tmp\n"
                   "AccessLog " + dir + "/access_log\n"
                   "ErrorLog " + dir + "/error_log\n"
                   "PageLog " + dir + "/page_log\n"
                   "Printcap " + dir + "/printcap\n"
                   "ServerBin /usr/lib/cups\n"
                   "DataDir /usr/share/cups\n");
    // abort-job drops a job that fails and leaves the queue running, so one failure does not hold
    // up later jobs. JobPrivateValues none lets queries see the titles and owners of other users'
    // jobs, which jobs_on reports. The optional Limit covers adding, changing and deleting queues
    // alone; printing and queries fall under Limit All.
    write_text(dir + "/cupsd.conf",
               "LogLevel warn\n"
               "Listen " + socket_path_ + "\n"
               "Browsing Off\n"
               "BrowseLocalProtocols none\n"
               "DefaultShared No\n"
               "WebInterface No\n"
               "DefaultAuthType None\n"
               "ErrorPolicy abort-job\n"
               "<Location />\n"
               "  Order allow,deny\n"
               "  Allow all\n"
               "</Location>\n"
               "<Policy default>\n"
               "  JobPrivateAccess all\n"
               "  JobPrivateValues none\n"
               "  SubscriptionPrivateAccess all\n"
               "  SubscriptionPrivateValues none\n" +
                   std::string(refuse_administration ? "  <Limit CUPS-Add-Modify-Printer CUPS-Delete-Printer>\n"
                                                       "    Require user nobody-may-administer\n"
                                                       "  </Limit>\n"
                                                     : "") +
               "  <Limit All>\n"
               "    Order deny,allow\n"
               "  </Limit>\n"
               "</Policy>\n");
}

void CupsServer::wait_until_answering()
{
    auto deadline = Clock::now() + within_test(20s);
    while (!socket_answers(socket_path_)) {
        // Looks without waiting whether cupsd has already ended, for example over a bad
        // configuration, so that its own message is reported at once and not after the whole
        // deadline.
        int status = wait_for_exit(cupsd_.pid, 0ms);
        if (status >= 0) {
            // The process has been reaped, so its number is forgotten before the throw and is not
            // signalled later.
            cupsd_.pid = -1;
            throw std::runtime_error("cupsd ended at start (status " + std::to_string(status) + "): " +
                                     read_text(directory_.path + "/cupsd.out") + log());
        }
        if (Clock::now() >= deadline)
            throw std::runtime_error("cupsd does not answer on " + socket_path_ + ": " + log());
        std::this_thread::sleep_for(10ms);
    }
}

void CupsServer::run_tool(const std::vector<std::string>& arguments) const
{
    std::string output_path = directory_.path + "/tool.out";
    int status = -1;
    // libcups 2.4.2 sometimes fails a connection to a busy local socket
    // ("Unable to connect to server: Bad file descriptor") before anything
    // is sent: that, and only that, is tried again.
    for (int attempt = 0; attempt < 5; ++attempt) {
        pid_t pid = spawn(arguments, output_path);
        status = wait_for_exit(pid, 20s);
        // A tool that hangs is killed and reaped, and status stays -1, so it is reported as failed
        // below.
        if (status < 0) {
            ::kill(pid, SIGKILL);
            wait_for_exit(pid, 10s);
        }
        // Another failure is not repeated, since the command may have reached the server: a second
        // lp could print the document twice.
        if (status == 0 || read_text(output_path).find("Unable to connect to server") == std::string::npos)
            break;
        std::this_thread::sleep_for(200ms);
    }
    if (status != 0) {
        std::string command;
        for (const std::string& argument : arguments)
            command += argument + " ";
        throw std::runtime_error(command + "failed (status " + std::to_string(status) + "): " +
                                 read_text(output_path));
    }
}

// Stops the printing but not the queueing: jobs sent meanwhile are accepted and wait for enable.
// reject is the opposite case, where new jobs are refused and those already queued go on.
void CupsServer::disable()
{
    run_tool({"cupsdisable", "-h", socket_path_, queue_});
}

void CupsServer::enable()
{
    run_tool({"cupsenable", "-h", socket_path_, queue_});
}

void CupsServer::reject()
{
    run_tool({"cupsreject", "-h", socket_path_, queue_});
}

void CupsServer::accept()
{
    run_tool({"cupsaccept", "-h", socket_path_, queue_});
}

void CupsServer::stop()
{
    cupsd_.stop();
}

// Freezes the server without closing its socket: a client can still connect, but gets no reply
// until resume, unlike after stop, where the connection itself fails.
void CupsServer::pause()
{
    if (cupsd_.pid > 0)
        ::kill(cupsd_.pid, SIGSTOP);
}

void CupsServer::resume()
{
    if (cupsd_.pid > 0)
        ::kill(cupsd_.pid, SIGCONT);
}

bool CupsServer::wait_for_jobs(std::size_t count, std::chrono::milliseconds timeout)
{
    return printer().wait_for_jobs(count, timeout);
}

std::vector<ServerJob> CupsServer::jobs_on(const std::string& queue) const
{
    auto http = connect_to(socket_path_);
    cups_job_t* listed = nullptr;
    // The 0 asks for the jobs of all users, and ALL includes those completed, cancelled or
    // aborted. On an error the count is -1, the loop does not run and the result is empty.
    int count = cupsGetJobs2(http.get(), &listed, queue.c_str(), 0, CUPS_WHICHJOBS_ALL);
    std::vector<ServerJob> result;
    for (int i = 0; i < count; ++i) {
        const char* state = ippEnumString("job-state", static_cast<int>(listed[i].state));
        const cups_job_t& job = listed[i];
        // The strings are copied here, before cupsFreeJobs releases the list; a null one becomes
        // empty, or ? for the state.
        result.push_back({job.id, job.title ? job.title : "", state ? state : "?", job.format ? job.format : "",
                          job.user ? job.user : ""});
    }
    cupsFreeJobs(count, listed);
    // Job numbers grow as jobs are submitted, so this is the order of submission.
    std::sort(result.begin(), result.end(), [](const ServerJob& a, const ServerJob& b) { return a.id < b.id; });
    return result;
}

std::string CupsServer::log() const
{
    return read_text(directory_.path + "/error_log");
}

// Prints a small document under the user's name and returns its job number once the server calls
// it completed. A job that ends in another way, such as aborted, is not noticed as such: the call
// then waits out the deadline and throws with the log.
int CupsServer::print_as_user(const std::string& user, const std::string& queue)
{
    const std::string document = directory_.path + "/" + user + ".txt";
    write_text(document, "un trabajo de " + user + "\n");
    run_tool({"lp", "-h", socket_path_, "-U", user, "-d", queue, "-t", user, document});
    // Read right after lp ran, before another tool overwrites its output; the polling below goes
    // through libcups and leaves that file alone.
    const int id = lp_job_id(queue);
    auto deadline = Clock::now() + within_test(30s);
    for (;;) {
        for (const ServerJob& job : jobs_on(queue))
            if (job.id == id && job.state == "completed")
                return id;
        if (Clock::now() >= deadline)
            throw std::runtime_error("job " + std::to_string(id) + " of " + user + " never completed: " + log());
        std::this_thread::sleep_for(20ms);
    }
}

int CupsServer::lp_job_id(const std::string& queue) const
{
    // lp said "request id is QUEUE-ID (N file(s))".
    const std::string said = read_text(directory_.path + "/tool.out");
    const std::string prefix = "request id is " + queue + "-";
    const std::size_t at = said.find(prefix);
    if (at == std::string::npos)
        throw std::runtime_error("lp gave no request id: " + said);
    // stoi stops at the first character that is not a digit: from "request id is cola-12 (1
    // file(s))" with queue cola it reads 12. The prefix holds the whole queue name, so dashes
    // within it do no harm.
    return std::stoi(said.substr(at + prefix.size()));
}

int CupsServer::submit_job(const std::string& user, const std::string& queue, const std::string& title,
                           const std::vector<std::string>& files)
{
    std::vector<std::string> arguments = {"lp", "-h", socket_path_, "-U", user, "-d", queue, "-t", title};
    // The files go last, after the options, and lp makes one job of them all.
    arguments.insert(arguments.end(), files.begin(), files.end());
    run_tool(arguments);
    return lp_job_id(queue);
}

std::map<std::string, std::string> CupsServer::queue_attributes(const std::string& queue) const
{
    auto http = connect_to(socket_path_);
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    const std::string uri = "ipp://localhost/printers/" + queue;
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.c_str());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "all");
    // cupsDoRequest frees the request itself, so the response is the one thing left to own.
    std::unique_ptr<ipp_t, void (*)(ipp_t*)> response(cupsDoRequest(http.get(), request, "/"), ippDelete);
    std::map<std::string, std::string> attributes;
    // Statuses up to this one are the successful ones; after a failure the caller gets an empty
    // map and no exception.
    if (!response || cupsLastError() > IPP_STATUS_OK_CONFLICTING)
        return attributes;
    for (ipp_attribute_t* attribute = ippFirstAttribute(response.get()); attribute;
         attribute = ippNextAttribute(response.get())) {
        const char* name = ippGetName(attribute);
        // Attributes without a name separate the groups of a response, and the operation group
        // describes the reply and not the printer.
        if (!name || ippGetGroupTag(attribute) != IPP_TAG_PRINTER)
            continue;
        std::string value;
        // Of an attribute with several values the first is kept, at index 0.
        switch (ippGetValueTag(attribute)) {
        case IPP_TAG_BOOLEAN:
            value = ippGetBoolean(attribute, 0) ? "true" : "false";
            break;
        case IPP_TAG_ENUM: {
            // Gives the keyword where libcups knows one, so a printer-state of 3 becomes idle, and
            // the number as text otherwise.
            const char* keyword = ippEnumString(name, ippGetInteger(attribute, 0));
            value = keyword ? keyword : std::to_string(ippGetInteger(attribute, 0));
            break;
        }
        case IPP_TAG_INTEGER:
            value = std::to_string(ippGetInteger(attribute, 0));
            break;
        default: {
            // A value that has no string form, such as a range, gives null here and is kept as an
            // empty string, so its name still shows in the map.
            const char* text = ippGetString(attribute, 0, nullptr);
            value = text ? text : "";
        }
        }
        attributes[name] = value;
    }
    return attributes;
}

std::string CupsServer::server_default() const
{
    auto http = connect_to(socket_path_);
    std::unique_ptr<ipp_t, void (*)(ipp_t*)> response(
        cupsDoRequest(http.get(), ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), "/"), ippDelete);
    // A server without a default answers without a printer-name, which gives an empty string just
    // as a missing response does.
    ipp_attribute_t* name = response ? ippFindAttribute(response.get(), "printer-name", IPP_TAG_NAME) : nullptr;
    return name ? ippGetString(name, 0, nullptr) : "";
}
