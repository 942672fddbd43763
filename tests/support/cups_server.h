// A private print server for the tests: cupsd run in the foreground with its
// own configuration in a fresh temporary directory, listening only on a Unix
// socket there, with two queues whose socket backends deliver each to a
// RecordingPrinter of its own on 127.0.0.1: a raw queue, the server's
// default at the start, and a queue with a driver (the Generic PDF Printer
// of cups-filters: its printer gets a PJL header and a PDF).
//
// While it exists, CUPS_SERVER in the test process's environment names its
// socket (so libcups in the process and every child process use it) and
// PRINTER and LPDEST are removed; all three are put back afterwards. Each
// server has its own directory and port, so tests may run in parallel.
// Everything it started is stopped by process id in the destructor.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "files/unique_fd.h"
#include "support/environment_variable.h"
#include "support/recording_printer.h"

// A job as the server lists it.
struct ServerJob {
    int id = 0;
    std::string title;  // job-name
    std::string state;  // job-state keyword: "pending", "processing", "canceled", "completed", ...
    std::string format; // document-format, e.g. "application/vnd.cups-raw"
    std::string user;   // job-originating-user-name
};

class CupsServer {
public:
    explicit CupsServer(std::string queue = "bifola");
    ~CupsServer();
    CupsServer(const CupsServer&) = delete;
    CupsServer& operator=(const CupsServer&) = delete;

    // The default queue, which the calls below act on.
    const std::string& queue() const { return queue_; }
    std::string raw_queue() const { return raw_queue_; }
    std::string driver_queue() const { return raw_queue_ + "-pdf"; }
    // lpadmin -d: the default for the program and for the calls below.
    void make_default(const std::string& queue);
    // lpadmin -x: the queue is gone from the server (the default with it,
    // when it was that).
    void remove_queue(const std::string& queue);
    // A queue with the driver whose printer refuses every connection: the
    // server gives up on each of its jobs ("aborted") after a few seconds.
    // Returns its name.
    std::string add_failing_queue();
    // A queue whose driver's last filter fails: the server stops each of
    // its jobs ("processing-stopped", "Filter failed") and leaves it there.
    std::string add_failing_filter_queue();
    // cancel -a: every job of the default queue cancelled.
    void cancel_jobs();
    const std::string& socket_path() const { return socket_path_; }

    // cupsdisable / cupsenable: the queue stopped (state 5, "paused") or idle.
    void disable();
    void enable();
    // cupsreject / cupsaccept: the queue refuses new jobs or takes them again.
    void reject();
    void accept();
    // Stops cupsd (SIGTERM to its process id) and waits for it to end.
    void stop();
    // Freezes cupsd (SIGSTOP) and lets it go on (SIGCONT): while frozen,
    // connections are taken by the system but nothing is answered, so a
    // client waits in its request. A frozen server can still be stopped.
    void pause();
    void resume();

    // What the default queue's printer has received, one entry per job.
    bool wait_for_jobs(std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(10));
    std::vector<std::string> received() const { return printer().received(); }
    // Every job the server knows of, finished ones included, oldest first.
    std::vector<ServerJob> jobs() const { return jobs_on(queue_); }
    // The same for any queue of the server.
    std::vector<ServerJob> jobs_on(const std::string& queue) const;
    // The server's error log, for failure messages.
    std::string log() const;
    // lp -U user: a job of another user's, a line of text, sent to the
    // queue; returns its id once the server lists it completed, and throws
    // std::runtime_error (with the server's log) if it never is.
    int print_as_user(const std::string& user, const std::string& queue);
    // lp -U user -t title: the files sent to the queue as one job, each a
    // document of it, as an application sends them; returns the job's id
    // once the server has it.
    int submit_job(const std::string& user, const std::string& queue, const std::string& title,
                   const std::vector<std::string>& files);

    // Get-Printer-Attributes: every attribute of the queue with its first
    // value as text (booleans "true"/"false", enums by their keyword);
    // empty when the server has no such queue.
    std::map<std::string, std::string> queue_attributes(const std::string& queue) const;
    // CUPS-Get-Default: the server's own default queue, empty for none.
    std::string server_default() const;
    // Runs one of the server's programs (lpadmin, lp, ...; found in
    // /usr/sbin too), as the test's user; throws std::runtime_error with
    // its output when it fails.
    void run_tool(const std::vector<std::string>& arguments) const;
    // cupsd started again with a policy under which nobody may add, change
    // or remove a queue (the server answers "Forbidden"); the queues stay.
    void refuse_administration();

private:
    // The temporary directory, removed with everything in it.
    struct Directory {
        std::string path;
        Directory();
        ~Directory();
    };
    // A process started by the server, stopped by its id.
    struct Process {
        pid_t pid = -1;
        Process() = default;
        Process(const Process&) = delete;
        Process& operator=(const Process&) = delete;
        ~Process() { stop(); }
        void stop();
    };

    void write_configuration(bool refuse_administration) const;
    void start();
    void wait_until_answering();
    int lp_job_id(const std::string& queue) const;
    void add_queue(const std::string& name, const std::string& device, const char* driver);
    RecordingPrinter& printer() { return queue_ == driver_queue() ? driver_printer_ : printer_; }
    const RecordingPrinter& printer() const
    {
        return queue_ == driver_queue() ? driver_printer_ : printer_;
    }

    // Declared in the order they start; they stop the other way round.
    Directory directory_;
    RecordingPrinter printer_;
    RecordingPrinter driver_printer_;
    UniqueFd refusing_port_;  // bound and never listening: connections are refused
    std::string raw_queue_;
    std::string queue_;
    std::string socket_path_;
    EnvironmentVariable server_variable_;
    EnvironmentVariable printer_variable_{"PRINTER", std::nullopt};
    EnvironmentVariable lpdest_variable_{"LPDEST", std::nullopt};
    Process cupsd_;
};
