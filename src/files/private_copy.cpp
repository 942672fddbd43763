/*
 * Fills a uniquely named temporary file from a descriptor and remembers its path so that it can be
 * deleted later. copy() gets the file from make(), then alternates a short poll with a read and
 * writes out each block until a read gives 0. path_ is the state they share: make() sets it once
 * the file exists, remove() unlinks and clears it, so a second remove() does nothing.
 */
#include "files/private_copy.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "files/dos_text_blocks.h"
#include "files/unique_fd.h"
#include "files/write_all.h"

namespace {

constexpr std::size_t block_size = 1 << 16;
// How long one wait for input lasts before between_reads is called: a
// signal that comes just before a wait begins is seen this late at most.
constexpr int wait_slice_ms = 100;

}  // namespace

void PrivateCopy::remove()
{
    if (!path_.empty())
        ::unlink(path_.c_str());
    path_.clear();
}

UniqueFd PrivateCopy::make(const std::string& prefix, const std::string& name, int& error)
{
    remove();
    std::string pattern = prefix + name + ".XXXXXX";
    // mkostemp creates the file with O_EXCL, readable and writable by its
    // owner alone.
    UniqueFd file(::mkostemp(pattern.data(), O_CLOEXEC));
    // path_ is still empty here, so a failed make() leaves remove() no name to unlink.
    if (!file.valid()) {
        error = errno;
        return file;
    }
    path_ = pattern;
    return file;
}

CopyResult PrivateCopy::copy(int fd, const std::string& prefix, const std::string& name,
                             void (*between_reads)())
{
    int error = 0;
    UniqueFd file = make(prefix, name, error);
    if (!file.valid())
        return {CopyFault::create, error};
    std::vector<char> block(block_size);
    for (;;) {
        pollfd input{fd, POLLIN, 0};
        int ready = ::poll(&input, 1, wait_slice_ms);
        if (ready <= 0) {
            if (ready < 0 && errno != EINTR) {
                // Saved first, since the unlink in remove() may change errno.
                int error = errno;
                remove();
                return {CopyFault::read, error};
            }
            between_reads();
            continue;
        }
        // A hangup wakes poll too, so a closed pipe gets here and its 0 ends the loop.
        ssize_t n = ::read(fd, block.data(), block.size());
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN) {
                between_reads();
                continue;
            }
            int error = errno;
            remove();
            return {CopyFault::read, error};
        }
        if (int error = write_all(file.get(), block.data(), static_cast<std::size_t>(n))) {
            remove();
            return {CopyFault::write, error};
        }
    }
    // A write error may surface only at close, so its result counts as a write fault.
    if (::close(file.release()) != 0) {
        int error = errno;
        remove();
        return {CopyFault::write, error};
    }
    return {};
}
