// A relay between the program and a print server, so a test can see and
// stop what the program sends: a thread listens on a Unix socket of its own
// and passes each connection on to the server's socket, byte for byte both
// ways. The program is pointed at it with CUPS_SERVER.
//
// Once its clients have sent hold_after() bytes in all, the relay reads no
// more from them, as a server that has stopped taking data: a client with
// more to send waits in its write, however fast the machine. A connection
// that the server closes is closed to its client too, and a connection the
// server does not take (it is gone) is closed at once and counted as turned
// away. Everything is closed, and the thread stopped, in the destructor.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <limits>
#include <mutex>
#include <string>
#include <thread>

#include "files/unique_fd.h"
#include "support/stop_pipe.h"

class ServerRelay {
public:
    ServerRelay(std::string server_socket, std::string path);
    ~ServerRelay();
    ServerRelay(const ServerRelay&) = delete;
    ServerRelay& operator=(const ServerRelay&) = delete;

    const std::string& path() const { return path_; }

    void hold_after(std::size_t bytes);
    // True once the clients' bytes have reached hold_after().
    bool wait_until_held(std::chrono::milliseconds timeout);
    // True once count connections in all have been turned away.
    bool wait_for_turned_away(std::size_t count, std::chrono::milliseconds timeout);
    std::size_t turned_away() const;

private:
    struct Link;
    void run();

    std::string server_socket_;
    std::string path_;
    UniqueFd listener_;
    StopPipe stop_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::size_t hold_after_ = std::numeric_limits<std::size_t>::max();
    std::size_t sent_ = 0;  // by the clients, in all
    std::size_t turned_away_ = 0;
    std::thread thread_;
};
