/*
 * Passes bytes both ways between clients and a server socket on one background thread, and can
 * stop reading from the clients after a set number of bytes. The thread polls the stop pipe, the
 * listening socket and both ends of every link; a link keeps one buffer for each direction, and an
 * end is read only while the buffer it fills is empty. The test's side and the thread share only
 * the counters and the limit, under the mutex, and the condition variable wakes waiting tests when
 * a counter grows. The links belong to the thread alone and need no lock.
 */
#include "support/server_relay.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

#include "support/test_deadline.h"

namespace {

[[noreturn]] void fail(const std::string& what)
{
    throw std::runtime_error("server relay: " + what + ": " + std::strerror(errno));
}

sockaddr_un address_of(const std::string& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The length must stay below the size of sun_path, because the copy below includes the
    // terminating zero.
    if (path.size() >= sizeof address.sun_path)
        throw std::runtime_error("server relay: socket path too long: " + path);
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return address;
}

// A connection to the socket at path, or an invalid one when nothing there
// takes it.
UniqueFd connect_to(const std::string& path)
{
    UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_un address = address_of(path);
    // The socket still blocks here, so connect succeeds or fails at once in this call; it is made
    // non-blocking only afterwards.
    if (!fd.valid() || ::connect(fd.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        return UniqueFd();
    ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) | O_NONBLOCK);
    return fd;
}

// Sends what the peer takes of pending now; false once the peer is gone.
bool send_some(int fd, std::string& pending)
{
    // MSG_NOSIGNAL turns a closed peer into an error result; without it the SIGPIPE could end the
    // whole test program.
    ssize_t sent = ::send(fd, pending.data(), pending.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent < 0)
        return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
    // A short send leaves the rest in pending, and a buffer that is not empty makes run() ask for
    // POLLOUT again.
    pending.erase(0, static_cast<std::size_t>(sent));
    return true;
}

// Reads what is there onto the end of into; the bytes read, 0 at the end or
// on an error (the connection is done), -1 when nothing was there after all.
ssize_t receive_some(int fd, std::string& into)
{
    std::array<char, 64 * 1024> buffer;
    ssize_t got = ::recv(fd, buffer.data(), buffer.size(), MSG_DONTWAIT);
    if (got < 0)
        return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ? -1 : 0;
    into.append(buffer.data(), static_cast<std::size_t>(got));
    return got;
}

}  // namespace

// One client and its own connection to the server. Destroying a link closes both descriptors.
struct ServerRelay::Link {
    UniqueFd client;
    UniqueFd server;
    std::string to_server;
    std::string to_client;
    bool server_gone = false;  // what it sent still goes to the client
    bool done = false;
};

ServerRelay::ServerRelay(std::string server_socket, std::string path)
    : server_socket_(std::move(server_socket)), path_(std::move(path))
{
    listener_.reset(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!listener_.valid())
        fail("socket");
    sockaddr_un address = address_of(path_);
    if (::bind(listener_.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        fail("bind " + path_);
    if (::listen(listener_.get(), 16) != 0)
        fail("listen");
    // The thread starts last: the socket already listens when the constructor returns, and an
    // exception thrown above leaves no thread to join.
    thread_ = std::thread([this] { run(); });
}

ServerRelay::~ServerRelay()
{
    // The thread must have returned before the members it uses are destroyed, so it is told to
    // stop and joined first.
    stop_.tell();
    thread_.join();
    ::unlink(path_.c_str());
}

void ServerRelay::hold_after(std::size_t bytes)
{
    std::lock_guard lock(mutex_);
    hold_after_ = bytes;
}

bool ServerRelay::wait_until_held(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(mutex_);
    // sent_ counts bytes received from clients, whether or not the server has taken them yet. At
    // the initial limit, the largest size_t, this waits out its time.
    return changed_.wait_for(lock, within_test(timeout), [&] { return sent_ >= hold_after_; });
}

bool ServerRelay::wait_for_turned_away(std::size_t count, std::chrono::milliseconds timeout)
{
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, within_test(timeout), [&] { return turned_away_ >= count; });
}

std::size_t ServerRelay::turned_away() const
{
    std::lock_guard lock(mutex_);
    return turned_away_;
}

void ServerRelay::run()
{
    std::vector<std::unique_ptr<Link>> links;
    for (;;) {
        bool held;
        {
            std::lock_guard lock(mutex_);
            // Copied under the lock, so that the lock is not held during poll.
            held = sent_ >= hold_after_;
        }
        // A side is read only once what it sent before has been passed on.
        std::vector<pollfd> fds{{stop_.fd(), POLLIN, 0}, {listener_.get(), POLLIN, 0}};
        for (const auto& link : links) {
            // With no events asked for, poll still reports a hangup or an error, so a held client
            // that goes away is noticed.
            short client_events = static_cast<short>((link->to_client.empty() ? 0 : POLLOUT) |
                                                     (!held && link->to_server.empty() ? POLLIN : 0));
            short server_events = static_cast<short>((link->to_server.empty() ? 0 : POLLOUT) |
                                                     (link->to_client.empty() ? POLLIN : 0));
            fds.push_back({link->client.get(), client_events, 0});
            // poll ignores a negative descriptor and sets its revents to 0, so the entry keeps its
            // place and the pairs stay aligned with links.
            fds.push_back({link->server_gone ? -1 : link->server.get(), server_events, 0});
        }
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (fds[0].revents != 0)
            return;

        if (fds[1].revents & POLLIN) {
            UniqueFd client(::accept4(listener_.get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
            if (client.valid()) {
                UniqueFd server = connect_to(server_socket_);
                if (server.valid()) {
                    links.push_back(std::make_unique<Link>(Link{std::move(client), std::move(server), {}, {}}));
                } else {
                    // The client is closed when it goes out of scope at the end of this block,
                    // which is what turns it away.
                    std::lock_guard lock(mutex_);
                    ++turned_away_;
                    changed_.notify_all();
                }
            }
        }

        // Link n has its client at fds[2n + 2] and its server at fds[2n + 3]. With one link fds
        // has 4 entries: i = 0 passes, since 3 < 4, and i = 2 does not. A link added above has no
        // entry yet and is polled in the next round.
        for (std::size_t i = 0; i + 3 < fds.size(); i += 2) {  // the links polled, not those just taken
            Link& link = *links[i / 2];
            const pollfd& client = fds[i + 2];
            const pollfd& server = fds[i + 3];
            if (client.revents & POLLIN) {
                ssize_t got = receive_some(link.client.get(), link.to_server);
                if (got == 0)
                    link.done = true;
                if (got > 0) {
                    std::lock_guard lock(mutex_);
                    // The limit is checked between rounds, not within a read: with a limit of 100,
                    // a first read of 300 bytes is counted and passed on whole, and reading stops
                    // after it.
                    sent_ += static_cast<std::size_t>(got);
                    changed_.notify_all();
                }
            } else if (client.revents & (POLLHUP | POLLERR)) {
                // Reached only without POLLIN, so bytes that arrive together with a hangup are
                // read first.
                link.done = true;
            }
            if ((client.revents & POLLOUT) && !send_some(link.client.get(), link.to_client))
                link.done = true;
            if (server.revents & POLLIN) {
                if (receive_some(link.server.get(), link.to_client) == 0)
                    link.server_gone = true;
            } else if (server.revents & (POLLHUP | POLLERR)) {
                link.server_gone = true;
            }
            if ((server.revents & POLLOUT) && !send_some(link.server.get(), link.to_server))
                link.server_gone = true;
            // A server that has closed ends the link only once its last bytes have reached the
            // client.
            if (link.server_gone && link.to_client.empty())
                link.done = true;
        }
        // Links are removed after the loop, since removing one inside it would shift the others
        // away from their entries in fds.
        std::erase_if(links, [](const auto& link) { return link->done; });
    }
}
