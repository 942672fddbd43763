// A network printer for the tests: a thread that accepts connections on an
// ephemeral port of 127.0.0.1 and keeps every byte it receives. A print
// server's socket backend delivers each job on a connection of its own, so
// each connection, once closed by the sender, is one received job.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "files/unique_fd.h"
#include "support/stop_pipe.h"

class RecordingPrinter {
public:
    RecordingPrinter();
    ~RecordingPrinter();  // stops the thread and closes every connection
    RecordingPrinter(const RecordingPrinter&) = delete;
    RecordingPrinter& operator=(const RecordingPrinter&) = delete;

    int port() const { return port_; }

    // True once at least count jobs have been received in full.
    bool wait_for_jobs(std::size_t count, std::chrono::milliseconds timeout);
    // The jobs received in full, in the order they arrived.
    std::vector<std::string> received() const;

private:
    void run();
    bool read_job(int connection, std::string& bytes);

    UniqueFd listener_;
    StopPipe stop_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable job_arrived_;
    std::vector<std::string> jobs_;
    std::thread thread_;
};
