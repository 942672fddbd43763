/*
 * Listens on a loopback port and stores what each connection sends as one job. A single thread
 * accepts and reads, one connection at a time, so jobs are kept in the order they were accepted.
 * The finished jobs are shared with the test's thread under the mutex, and the condition variable
 * tells of each new one. A stop pipe, watched in each poll, ends the thread from either wait.
 */
#include "support/recording_printer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "support/test_deadline.h"

namespace {

// Reads errno, so it must be called straight after the call that failed.
[[noreturn]] void fail(const char* what)
{
    throw std::runtime_error(std::string("recording printer: ") + what + ": " + std::strerror(errno));
}

}  // namespace

RecordingPrinter::RecordingPrinter()
{
    listener_.reset(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!listener_.valid())
        fail("socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free one; getsockname below tells which.
    address.sin_port = 0;
    if (::bind(listener_.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        fail("bind");
    // From here on a client can connect, even before the thread accepts; connections wait in the
    // queue.
    if (::listen(listener_.get(), 8) != 0)
        fail("listen");
    socklen_t length = sizeof address;
    if (::getsockname(listener_.get(), reinterpret_cast<sockaddr*>(&address), &length) != 0)
        fail("getsockname");
    port_ = ntohs(address.sin_port);
    // Started last, when the listener and port are set. A failure before this throws with no
    // thread running that would need joining.
    thread_ = std::thread([this] { run(); });
}

RecordingPrinter::~RecordingPrinter()
{
    // Told before the join, since the thread's polls have no timeout and would otherwise wait on.
    stop_.tell();
    thread_.join();
}

bool RecordingPrinter::wait_for_jobs(std::size_t count, std::chrono::milliseconds timeout)
{
    std::unique_lock lock(mutex_);
    // The count is checked under the lock before waiting, so jobs that arrived earlier are not
    // missed.
    return job_arrived_.wait_for(lock, within_test(timeout), [&] { return jobs_.size() >= count; });
}

std::vector<std::string> RecordingPrinter::received() const
{
    std::lock_guard lock(mutex_);
    return jobs_;
}

void RecordingPrinter::run()
{
    for (;;) {
        std::array<pollfd, 2> fds{pollfd{listener_.get(), POLLIN, 0}, pollfd{stop_.fd(), POLLIN, 0}};
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        // The stop is looked at before the listener, so it wins when both are ready.
        if (fds[1].revents != 0)
            return;
        UniqueFd connection(::accept4(listener_.get(), nullptr, nullptr, SOCK_CLOEXEC));
        if (!connection.valid())
            continue;
        std::string bytes;
        if (!read_job(connection.get(), bytes))
            return;  // told to stop half-way: the job was not received in full
        {
            // Held only to store the finished job, never while reading from the network, so
            // received() does not wait for a slow sender.
            std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(bytes));
        }
        job_arrived_.notify_all();
    }
}

// Reads until the sender closes; false when told to stop first.
bool RecordingPrinter::read_job(int connection, std::string& bytes)
{
    std::array<char, 65536> buffer;
    for (;;) {
        std::array<pollfd, 2> fds{pollfd{connection, POLLIN, 0}, pollfd{stop_.fd(), POLLIN, 0}};
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // Checked before reading, so a sender that never pauses cannot delay the stop.
        if (fds[1].revents != 0)
            return false;
        ssize_t got = ::read(connection, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        // A read of 0 bytes is the sender's close, which marks the job's end; a connection that
        // sent nothing still counts as an empty job.
        if (got <= 0)
            return true;
        bytes.append(buffer.data(), static_cast<std::size_t>(got));
    }
}
