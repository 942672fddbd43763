// A program a test starts in the background and stops by its process id:
// standard input from /dev/null, standard output and standard error into
// one file, the test's environment in the tests' language (C.UTF-8, no
// LANGUAGE: support/child_environment.h) with some variables set on top. The
// destructor stops it (SIGTERM, then SIGKILL if it is still there after a
// few seconds) and reaps it.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

class StartedProcess {
public:
    // arguments[0] is looked for in /usr/sbin, /usr/bin, /sbin and /bin
    // when it has no slash: a test's PATH may lack the system folders.
    // Throws std::runtime_error when it cannot be started.
    StartedProcess(const std::vector<std::string>& arguments, std::string output_path,
                 const std::map<std::string, std::string>& environment = {});
    ~StartedProcess() { stop(); }
    StartedProcess(const StartedProcess&) = delete;
    StartedProcess& operator=(const StartedProcess&) = delete;

    pid_t pid() const { return pid_; }
    // Its exit status (128+N when signal N ended it) once it has ended
    // within timeout (or the test's time); std::nullopt while it runs.
    std::optional<int> wait_exit(std::chrono::milliseconds timeout = std::chrono::milliseconds(0));
    // Stops it and waits for it to end; nothing once it has ended.
    void stop();
    // What it has written so far.
    std::string output() const;
    const std::string& output_path() const { return output_path_; }

private:
    // The same, however long the test has run: stopping it.
    std::optional<int> wait_for(std::chrono::milliseconds timeout);

    pid_t pid_ = -1;
    std::optional<int> status_;
    std::string output_path_;
};

// Runs a program to its end within timeout, its output in output_path.
// Throws std::runtime_error, with the command and what it wrote, when it
// fails or overruns (it is then killed).
void run_to_end(const std::vector<std::string>& arguments, const std::string& output_path,
                std::chrono::milliseconds timeout);
