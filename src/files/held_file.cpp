#include "files/held_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace {

// A file the holder before us removed or replaced while we were opening
// it is opened afresh, at most this many times.
constexpr int hold_attempts = 8;

bool same_file(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The path still names the file open on fd.
bool path_names(const std::string& path, int fd)
{
    struct stat named {}, open {};
    return ::lstat(path.c_str(), &named) == 0 && ::fstat(fd, &open) == 0 && same_file(named, open);
}

}  // namespace

HeldFile::HeldFile(HeldFile&& other) noexcept
    : fd_(std::move(other.fd_)),
      path_(std::move(other.path_)),
      made_(std::exchange(other.made_, false)),
      written_(std::exchange(other.written_, false)),
      error_(std::exchange(other.error_, 0))
{
}

HeldFile& HeldFile::operator=(HeldFile&& other) noexcept
{
    if (this != &other) {
        release();
        fd_ = std::move(other.fd_);
        path_ = std::move(other.path_);
        made_ = std::exchange(other.made_, false);
        written_ = std::exchange(other.written_, false);
        error_ = std::exchange(other.error_, 0);
    }
    return *this;
}

HoldResult HeldFile::hold(const std::string& path)
{
    release();
    error_ = 0;
    // O_NONBLOCK: opening a FIFO must not wait for a reader.
    constexpr int flags = O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    for (int attempt = 0; attempt < hold_attempts; ++attempt) {
        bool made = true;
        UniqueFd fd(::open(path.c_str(), flags | O_CREAT | O_EXCL, 0600));
        if (!fd.valid()) {
            if (errno != EEXIST) {
                error_ = errno;
                return HoldResult::failed;
            }
            made = false;
            // Take over an old file only when it is plainly ours.
            fd.reset(::open(path.c_str(), flags));
            if (!fd.valid()) {
                if (errno == ENOENT)
                    continue;  // removed meanwhile
                return HoldResult::refused;
            }
            struct stat info {};
            if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid() ||
                info.st_nlink != 1)
                return HoldResult::refused;
        }
        // A file system that keeps no locks (ENOLCK, EOPNOTSUPP) still
        // takes the file, unguarded, as it did before there were locks.
        if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
            return HoldResult::busy;
        // The process that held it before may have removed it (its run
        // ended) between our open and our lock: what we hold then has no
        // name, or the name is another file's by now.
        if (!path_names(path, fd.get()))
            continue;
        int status = ::fcntl(fd.get(), F_GETFL);
        if (status >= 0)
            ::fcntl(fd.get(), F_SETFL, status & ~O_NONBLOCK);
        fd_ = std::move(fd);
        path_ = path;
        made_ = made;
        return HoldResult::held;
    }
    return HoldResult::busy;
}

UniqueFd HeldFile::write_from_start()
{
    if (!fd_.valid()) {
        error_ = EBADF;
        return {};
    }
    if (::ftruncate(fd_.get(), 0) != 0 || ::fchmod(fd_.get(), 0600) != 0 || ::lseek(fd_.get(), 0, SEEK_SET) < 0) {
        error_ = errno;
        return {};
    }
    UniqueFd writer(::fcntl(fd_.get(), F_DUPFD_CLOEXEC, 0));
    if (!writer.valid()) {
        error_ = errno;
        return {};
    }
    written_ = true;
    return writer;
}

void HeldFile::release()
{
    if (fd_.valid() && made_ && !written_ && path_names(path_, fd_.get()))
        ::unlink(path_.c_str());
    fd_.reset();
    path_.clear();
    made_ = false;
    written_ = false;
}
