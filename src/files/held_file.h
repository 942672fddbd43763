// A file that this process holds for as long as it lives: an exclusive
// lock (flock) on it, taken before anything in it is changed, which the
// system drops when the process ends, however it ends. Another process
// that holds the same file is told apart from a file that cannot be had.
#pragma once

#include <string>

#include "files/unique_fd.h"

enum class HoldResult {
    held,     // made, or an old file of the user's taken over
    busy,     // another process holds it
    refused,  // not plainly the user's: left as it is
    failed,   // cannot be made: error() says why
};

class HeldFile {
public:
    HeldFile() = default;
    ~HeldFile() { release(); }
    HeldFile(HeldFile&& other) noexcept;
    HeldFile& operator=(HeldFile&& other) noexcept;
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;

    // Opens the file, making it (empty, readable by the user alone) when it
    // is not there, and locks it without waiting (where the file system
    // keeps no locks, it is taken unlocked). An existing file is taken
    // only when it is a regular file owned by the user with a single link;
    // a symbolic link, a FIFO or anything else is refused. Nothing in an
    // existing file is changed here, whatever the answer.
    HoldResult hold(const std::string& path);
    bool held() const { return fd_.valid(); }
    // A descriptor that writes the held file from its start, the file
    // emptied and made readable by the user alone; invalid when that
    // failed (error() says why). The lock stays while either is open.
    UniqueFd write_from_start();
    int error() const { return error_; }
    // Lets the file go. One that this hold made and never gave out for
    // writing holds nothing of anyone's, and is removed first.
    void release();

private:
    UniqueFd fd_;
    std::string path_;
    bool made_ = false;
    bool written_ = false;
    int error_ = 0;
};
