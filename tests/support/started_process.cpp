/*
 * Starts a program with posix_spawn, its output going into a file, and follows it by polling
 * waitpid. Waiting and stopping both go through wait_for, which stores the exit status the first
 * time it sees the child end. From then on the process id is neither waited for nor signalled,
 * since the system may give it to another process. run_to_end builds on this for programs that
 * must finish within a time and succeed.
 */
#include "support/started_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <thread>

#include "support/child_environment.h"
#include "support/run_fixture.h"
#include "support/test_deadline.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

std::string program_path(const std::string& name)
{
    if (name.find('/') != std::string::npos)
        return name;
    for (const char* folder : {"/usr/sbin/", "/usr/bin/", "/sbin/", "/bin/"}) {
        std::string path = folder + name;
        if (::access(path.c_str(), X_OK) == 0)
            return path;
    }
    // A name found nowhere is returned as it is; posix_spawn does not search PATH, so it is then
    // taken relative to the current directory.
    return name;
}

// The test's environment in the tests' own language (what tools print is
// then the same on every machine), the given variables set over it.
std::vector<std::string> environment_with(const std::map<std::string, std::string>& variables)
{
    auto values = child_environment();
    for (const auto& [name, value] : variables)
        values[name] = value;
    return environment_entries(values);
}

// The result points into strings, which must outlive it and stay unchanged while it is used. The
// closing null is what argv and envp need to mark their end.
std::vector<char*> pointers(std::vector<std::string>& strings)
{
    std::vector<char*> result;
    for (std::string& text : strings)
        result.push_back(text.data());
    result.push_back(nullptr);
    return result;
}

std::string command_line(const std::vector<std::string>& arguments)
{
    std::string text;
    for (const std::string& argument : arguments)
        text += (text.empty() ? "" : " ") + argument;
    return text;
}

}  // namespace

StartedProcess::StartedProcess(const std::vector<std::string>& arguments, std::string output_path,
                           const std::map<std::string, std::string>& environment)
    : output_path_(std::move(output_path))
{
    std::vector<std::string> argv_strings = arguments;
    std::vector<std::string> env_strings = environment_with(environment);
    std::vector<char*> argv = pointers(argv_strings);
    std::vector<char*> envp = pointers(env_strings);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output_path_.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0644);
    // The duplicate shares one open file and one position with standard output, so the two streams
    // follow each other in the file and do not overwrite each other. It must come after the open
    // above, as the actions run in order.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    std::string program = program_path(arguments.at(0));
    // posix_spawn returns the error number itself, so the message below uses that and not errno.
    int error = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        pid_ = -1;
        throw std::runtime_error("cannot start " + program + ": " + std::strerror(error));
    }
}

std::optional<int> StartedProcess::wait_exit(std::chrono::milliseconds timeout)
{
    return wait_for(within_test(timeout));
}

std::optional<int> StartedProcess::wait_for(std::chrono::milliseconds timeout)
{
    auto deadline = Clock::now() + timeout;
    // A stored status ends the wait at once. Otherwise the child is checked before the deadline,
    // so a timeout of 0 still makes one check.
    while (!status_ && pid_ > 0) {
        int status = 0;
        pid_t ended = ::waitpid(pid_, &status, WNOHANG);
        // A child ended by SIGKILL, signal 9, gives 137.
        if (ended == pid_)
            status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        else if (ended < 0 && errno != EINTR)
            status_ = 255;  // not our child any more
        else if (Clock::now() >= deadline)
            break;
        else
            std::this_thread::sleep_for(5ms);
    }
    return status_;
}

void StartedProcess::stop()
{
    // This check also reaps a child that has already ended. It tests whether there is a status,
    // not its value, so an exit status of 0 counts as ended too.
    if (pid_ <= 0 || wait_for(0ms))
        return;
    ::kill(pid_, SIGTERM);
    // wait_for does not pass through within_test, so the grace stays ten seconds even when the
    // test's own time is nearly used up.
    if (!wait_for(10s)) {
        ::kill(pid_, SIGKILL);
        wait_for(10s);
    }
}

std::string StartedProcess::output() const
{
    return read_file(output_path_);
}

void run_to_end(const std::vector<std::string>& arguments, const std::string& output_path,
                std::chrono::milliseconds timeout)
{
    StartedProcess process(arguments, output_path);
    std::optional<int> status = process.wait_exit(timeout);
    // An empty optional is not equal to 0, so a program that is still running goes on to be
    // stopped and reported.
    if (status == 0)
        return;
    // Stopped before its output is read, so that the message holds what it wrote up to its end.
    process.stop();
    throw std::runtime_error(command_line(arguments) +
                             (status ? " failed (status " + std::to_string(*status) + "): " : " did not end: ") +
                             process.output());
}
