// A pipe that tells a thread of the test helpers to stop: the thread polls
// fd() along with its own descriptors and returns once it is readable; the
// owner calls tell() and then joins the thread.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

#include "files/unique_fd.h"

class StopPipe {
public:
    StopPipe()
    {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0)
            throw std::runtime_error(std::string("pipe2: ") + std::strerror(errno));
        read_.reset(ends[0]);
        write_.reset(ends[1]);
    }

    int fd() const { return read_.get(); }

    void tell() const
    {
        char stop = 1;
        while (::write(write_.get(), &stop, 1) < 0 && errno == EINTR) {
        }
    }

private:
    UniqueFd read_;
    UniqueFd write_;
};
