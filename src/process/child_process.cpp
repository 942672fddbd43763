/*
 * Runs a program with posix_spawn and follows it through its pid and the read end of a pipe that
 * carries its standard error. start sets both, wait drains the pipe and looks for the end, and
 * stop, which the destructor also uses, forces one. The exit status is collected in reap alone,
 * which then sets pid_ to -1, the value running() tests. Callers repeat wait until it returns
 * true, and only then does end() describe this child.
 */
#include "process/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <thread>

extern char** environ;

namespace {

// What is kept of a child's standard error: its first lines are what a
// message quotes.
constexpr std::size_t kept_errors = 64 * 1024;

bool executable_file(const std::string& path)
{
    // stat follows symbolic links, so a link to a program counts. Folders usually carry execute
    // permission too, hence the test for a regular file.
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// The file actions and attributes of one spawn, released however it goes.
struct SpawnSetup {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    SpawnSetup()
    {
        posix_spawn_file_actions_init(&actions);
        posix_spawnattr_init(&attributes);
    }
    ~SpawnSetup()
    {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;
};

// The strings as a C array, a null pointer last.
std::vector<char*> c_strings(const std::vector<std::string>& strings)
{
    // The pointers lead into the strings themselves, so the vector passed in must outlive the
    // array and stay unchanged while it is used.
    std::vector<char*> array;
    for (const std::string& text : strings)
        array.push_back(const_cast<char*>(text.c_str()));
    array.push_back(nullptr);
    return array;
}

// True when one of the settings ("NAME=value") is for the variable.
bool set_by(const std::vector<std::string>& settings, std::string_view variable)
{
    // The equals sign stays in the name, so only whole names match: for TMPDIR=/a the name is
    // TMPDIR=, which the setting TMPDIR=/b starts with and TMP=/b does not.
    std::string_view name = variable.substr(0, variable.find('=') + 1);
    for (const std::string& setting : settings)
        if (setting.starts_with(name))
            return true;
    return false;
}

}  // namespace

std::string find_program(const std::string& name)
{
    if (name.empty())
        return {};
    if (name.find('/') != std::string::npos)
        return executable_file(name) ? name : std::string();
    const char* path = std::getenv("PATH");
    std::string_view folders = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
    // The folders are tried in order and the first match wins. An empty one means the current
    // folder: with /usr/bin::/opt and the name gs, the candidates are /usr/bin/gs, ./gs and
    // /opt/gs.
    while (true) {
        std::size_t colon = folders.find(':');
        std::string folder(folders.substr(0, colon));
        std::string candidate = (folder.empty() ? std::string(".") : folder) + "/" + name;
        if (executable_file(candidate))
            return candidate;
        if (colon == std::string_view::npos)
            return {};
        folders.remove_prefix(colon + 1);
    }
}

ChildProcess::~ChildProcess()
{
    if (running())
        stop();
}

ChildStart ChildProcess::start(const std::string& path, const std::vector<std::string>& arguments,
                               const std::vector<std::string>& settings, int input, int output)
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return {false, errno};
    UniqueFd read_end(ends[0]);
    // The parent's copy closes when start returns; if it stayed open, read_errors would never see
    // the end of the pipe.
    UniqueFd write_end(ends[1]);

    SpawnSetup setup;
    posix_spawn_file_actions_adddup2(&setup.actions, input, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&setup.actions, output, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&setup.actions, write_end.get(), STDERR_FILENO);
    // Added after the dup2 actions because actions run in the order they were added: closing first
    // would take away the descriptors those copy from.
    posix_spawn_file_actions_addclosefrom_np(&setup.actions, STDERR_FILENO + 1);
    // Its own process group, and the signals the parent handles back at
    // their defaults (an ignored one would stay ignored).
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGXFSZ})
        sigaddset(&defaults, signal_number);
    posix_spawnattr_setsigdefault(&setup.attributes, &defaults);
    posix_spawnattr_setpgroup(&setup.attributes, 0);
    posix_spawnattr_setflags(&setup.attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF);

    std::vector<char*> argv = c_strings(arguments);
    std::vector<char*> envp = c_strings(settings);
    envp.pop_back();
    for (char** variable = environ; *variable != nullptr; ++variable)
        if (!set_by(settings, *variable))
            envp.push_back(*variable);
    envp.push_back(nullptr);
    pid_t pid = -1;
    int error = posix_spawn(&pid, path.c_str(), &setup.actions, &setup.attributes, argv.data(), envp.data());
    if (error != 0)
        return {false, error};
    pid_ = pid;
    errors_pipe_ = std::move(read_end);
    errors_.clear();
    end_ = ChildEnd{};
    return {true, 0};
}

void ChildProcess::read_errors()
{
    char block[4096];
    ssize_t got = ::read(errors_pipe_.get(), block, sizeof block);
    if (got > 0) {
        // Past the limit the pipe is still read and the excess dropped, so that a talkative child
        // is not left blocked on a full pipe. With 65000 bytes kept and 4096 read, room is 536 and
        // that many are added.
        std::size_t room = kept_errors - std::min(kept_errors, errors_.size());
        errors_.append(block, std::min(room, static_cast<std::size_t>(got)));
    } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
        errors_pipe_.reset();  // every writer gone: the child is ending
    }
}

bool ChildProcess::reap(int options)
{
    int status = 0;
    pid_t got;
    do
        got = ::waitpid(pid_, &status, options);
    while (got < 0 && errno == EINTR);
    if (got == 0)
        return false;
    if (got == pid_) {
        if (WIFSIGNALED(status))
            end_ = {0, WTERMSIG(status)};
        else
            end_ = {WIFEXITED(status) ? WEXITSTATUS(status) : 1, 0};
    }
    // From here running() is false, so wait and stop return at once and no signal goes to a pid
    // the system may have given to another process.
    pid_ = -1;
    return true;
}

bool ChildProcess::wait(std::chrono::milliseconds timeout)
{
    if (!running())
        return true;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    if (errors_pipe_.valid()) {
        pollfd watched{errors_pipe_.get(), POLLIN, 0};
        // Output ends the poll early, so wait can return false well before timeout is up.
        if (::poll(&watched, 1, static_cast<int>(timeout.count())) > 0)
            read_errors();
        if (errors_pipe_.valid())
            return reap(WNOHANG);
    }
    // Its standard error closed: it is ending (or has handed that on), and
    // is looked at often until the time is up.
    while (!reap(WNOHANG)) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void ChildProcess::stop(std::chrono::milliseconds grace)
{
    if (!running())
        return;
    ::kill(pid_, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + grace;
    while (!reap(WNOHANG)) {
        if (std::chrono::steady_clock::now() >= deadline) {
            ::kill(pid_, SIGKILL);
            reap(0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    errors_pipe_.reset();
}
