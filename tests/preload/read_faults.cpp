// Faults in reading one file, for the real program: a library preloaded
// into it (LD_PRELOAD) that stands in for read(), open() and write() and
// lets every call through except on the file it is told of, where it can
//   - fail the reads from a byte of a pass over the file (EIO),
//   - fail the n-th opening of the file for reading (EACCES),
//   - fail every write to the file or to any other file of its folder
//     (ENOSPC, as on a full disk), so that the file cannot be written anew
//     either way: in place, or as a new file renamed over it; or only the
//     writes past a number of bytes of each such file, a write that would
//     pass it being cut short there, as on a disk that fills up,
//   - hold a read from a byte of a pass until a signal has been handled,
//     having first made a mark file, so that a test knows the program is in
//     the middle of the file when it sends the signal.
// A pass is a reading of the file from its first byte: the first read at
// offset 0 begins pass 1, the next one (after a rewind) pass 2, and so on.
//
// Told through the environment:
//   BIFOLA_FAULT_FILE    the file's full path, as the system resolves it
//   BIFOLA_FAULT_KIND    read-error, open-error, write-error or hold
//   BIFOLA_FAULT_PASS    which pass, or which opening (from 1; default 1)
//   BIFOLA_FAULT_OFFSET  the first byte of the pass that is not read as it
//                        should be (default 0); a read that would take it
//                        is cut short before it. write-error: the bytes
//                        each file of the folder can hold (default 0)
//   BIFOLA_FAULT_MARK    hold: the file made when the hold begins
#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <signal.h>
#include <stdarg.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <initializer_list>

namespace {

enum class Kind { none, read_error, open_error, write_error, hold };

struct Fault {
    bool loaded = false;
    Kind kind = Kind::none;
    const char* file = nullptr;
    const char* mark = nullptr;
    long pass = 1;
    long long offset = 0;
    // Where the program stands.
    long passes = 0;  // reads from offset 0 so far
    long opens = 0;   // openings for reading so far
    bool held = false;
};

Fault fault;

long long number(const char* name, long long fallback)
{
    const char* text = getenv(name);
    return text && *text ? strtoll(text, nullptr, 10) : fallback;
}

Fault& the_fault()
{
    if (fault.loaded)
        return fault;
    fault.loaded = true;
    fault.file = getenv("BIFOLA_FAULT_FILE");
    fault.mark = getenv("BIFOLA_FAULT_MARK");
    fault.pass = static_cast<long>(number("BIFOLA_FAULT_PASS", 1));
    fault.offset = number("BIFOLA_FAULT_OFFSET", 0);
    const char* kind = getenv("BIFOLA_FAULT_KIND");
    if (fault.file && kind) {
        if (strcmp(kind, "read-error") == 0)
            fault.kind = Kind::read_error;
        else if (strcmp(kind, "open-error") == 0)
            fault.kind = Kind::open_error;
        else if (strcmp(kind, "write-error") == 0)
            fault.kind = Kind::write_error;
        else if (strcmp(kind, "hold") == 0)
            fault.kind = Kind::hold;
    }
    return fault;
}

template <typename Function>
Function next(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

// The path the descriptor stands for; false when it has none.
bool path_of(int fd, char (&target)[PATH_MAX])
{
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    ssize_t length = readlink(link, target, sizeof target - 1);
    if (length <= 0)
        return false;
    target[length] = '\0';
    return true;
}

bool is_the_file(int fd)
{
    char target[PATH_MAX];
    return path_of(fd, target) && strcmp(target, fault.file) == 0;
}

// The descriptor is of a file in the file's folder (the file itself too).
bool is_beside_the_file(int fd)
{
    char target[PATH_MAX];
    if (!path_of(fd, target))
        return false;
    const char* slash = strrchr(fault.file, '/');
    const size_t folder = slash ? static_cast<size_t>(slash - fault.file) + 1 : 0;
    return strncmp(target, fault.file, folder) == 0 && strchr(target + folder, '/') == nullptr;
}

bool is_the_file(const char* path)
{
    char resolved[PATH_MAX];
    return realpath(path, resolved) != nullptr && strcmp(resolved, fault.file) == 0;
}

// Waits until a signal has been handled (a minute at most). The mark is made
// with the signals that end the program blocked, and the wait unblocks them
// as it begins, so one sent once the mark is there cannot be missed.
void hold_for_a_signal()
{
    sigset_t ending, before;
    sigemptyset(&ending);
    for (int signal_number : {SIGINT, SIGTERM, SIGHUP})
        sigaddset(&ending, signal_number);
    sigprocmask(SIG_BLOCK, &ending, &before);
    if (fault.mark) {
        int fd = open(fault.mark, O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (fd >= 0)
            close(fd);
    }
    timespec limit{60, 0};
    ppoll(nullptr, 0, &limit, &before);
    sigprocmask(SIG_SETMASK, &before, nullptr);
}

// The read as the fault has it: -1 for a failed one, else how much of count
// the real read may take.
ssize_t allowed(int fd, size_t count)
{
    Fault& f = the_fault();
    if ((f.kind != Kind::read_error && f.kind != Kind::hold) || count == 0 || !is_the_file(fd))
        return static_cast<ssize_t>(count);
    off_t at = lseek(fd, 0, SEEK_CUR);
    if (at == 0)
        ++f.passes;
    if (at < 0 || f.passes != f.pass || f.held)
        return static_cast<ssize_t>(count);
    if (at < f.offset) {
        long long before_offset = f.offset - at;
        return static_cast<ssize_t>(static_cast<long long>(count) < before_offset ? count : before_offset);
    }
    if (f.kind == Kind::read_error) {
        errno = EIO;
        return -1;
    }
    f.held = true;
    hold_for_a_signal();
    return static_cast<ssize_t>(count);
}

bool open_refused(const char* path, int flags)
{
    Fault& f = the_fault();
    if (f.kind != Kind::open_error || (flags & O_ACCMODE) != O_RDONLY || (flags & O_CREAT) ||
        !is_the_file(path))
        return false;
    return ++f.opens == f.pass;
}

}  // namespace

extern "C" ssize_t read(int fd, void* buffer, size_t count)
{
    using Read = ssize_t (*)(int, void*, size_t);
    static Read real = next<Read>("read");
    ssize_t take = allowed(fd, count);
    if (take < 0)
        return -1;
    return real(fd, buffer, static_cast<size_t>(take));
}

// How much of count a write may take on the full disk; -1 (ENOSPC) for none.
ssize_t room_for(int fd, size_t count)
{
    Fault& f = the_fault();
    if (f.kind != Kind::write_error || count == 0 || !is_beside_the_file(fd))
        return static_cast<ssize_t>(count);
    off_t at = lseek(fd, 0, SEEK_CUR);
    if (at < 0 || at >= f.offset) {
        errno = ENOSPC;
        return -1;
    }
    long long room = f.offset - at;
    return static_cast<ssize_t>(static_cast<long long>(count) < room ? count : room);
}

extern "C" ssize_t write(int fd, const void* buffer, size_t count)
{
    using Write = ssize_t (*)(int, const void*, size_t);
    static Write real = next<Write>("write");
    ssize_t take = room_for(fd, count);
    if (take < 0)
        return -1;
    return real(fd, buffer, static_cast<size_t>(take));
}

extern "C" int open(const char* path, int flags, ...)
{
    using Open = int (*)(const char*, int, ...);
    static Open real = next<Open>("open");
    mode_t mode = 0;
    if ((flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE) {
        va_list arguments;
        va_start(arguments, flags);
        mode = static_cast<mode_t>(va_arg(arguments, int));
        va_end(arguments);
    }
    if (open_refused(path, flags)) {
        errno = EACCES;
        return -1;
    }
    return real(path, flags, mode);
}

// One function under both names: they are the same on a 64-bit system.
extern "C" int open64(const char* path, int flags, ...) __attribute__((alias("open")));
