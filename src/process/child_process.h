// A program run as a child process: no shell, its own process group (the
// terminal's Ctrl-C reaches the parent alone), standard input and output
// given as descriptors, standard error kept in memory. Stopped by its
// process id and reaped when it is dropped while still running.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

#include "files/unique_fd.h"

// The executable file a program's name stands for along PATH, as a shell
// would find it (a name with a slash is taken as it is); empty when none.
std::string find_program(const std::string& name);

// How starting a child went: started, or the system's error number.
struct ChildStart {
    bool started = false;
    int error = 0;
};

// How a child ended: its exit status, or the signal that ended it.
struct ChildEnd {
    int status = 0;
    int signal_number = 0;
    bool ok() const { return status == 0 && signal_number == 0; }
};

class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Runs the executable at path with these arguments (the first is its
    // name) and the parent's environment, with each "NAME=value" of
    // settings in place of that variable; input becomes its standard input
    // and output its standard output. Every other descriptor stays with
    // the parent.
    ChildStart start(const std::string& path, const std::vector<std::string>& arguments,
                     const std::vector<std::string>& settings, int input, int output);

    pid_t pid() const { return pid_; }
    bool running() const { return pid_ > 0; }

    // Waits up to timeout for the child to write to its standard error or
    // to end, keeping what it writes (up to a limit). True once it has
    // ended and been reaped: end() then says how.
    bool wait(std::chrono::milliseconds timeout);
    const ChildEnd& end() const { return end_; }
    // What it has written to its standard error so far.
    const std::string& errors() const { return errors_; }

    // SIGTERM, then SIGKILL if it has not ended within grace; reaped.
    void stop(std::chrono::milliseconds grace = std::chrono::seconds(2));

private:
    bool reap(int options);
    void read_errors();

    pid_t pid_ = -1;
    UniqueFd errors_pipe_;
    std::string errors_;
    ChildEnd end_;
};
