// DOS text files over POSIX descriptors, read and written in large blocks.
#include "console/dos_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr std::size_t block_size = 1 << 18;
constexpr char carriage_return = '\r';
constexpr char ctrl_z = 0x1A;

// Writes all of data, retrying short writes and interruptions.
int write_all(int fd, const char* data, std::size_t size)
{
    // A short write moves data on by n and tries again with the rest: 100 bytes of which 60 go out
    // leave 40 for the next turn. The result is 0 or the errno of the failure.
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return 0;
}

// An anonymous file in the temporary directory, gone when it is closed.
UniqueFd anonymous_file()
{
    std::string dir = temporary_directory();
    // O_TMPFILE makes a file that never has a name, but not every file system supports it; the
    // fallback makes a named file and unlinks it at once.
    UniqueFd fd(::open(dir.c_str(), O_RDWR | O_TMPFILE | O_CLOEXEC, 0600));
    if (fd.valid())
        return fd;
    std::string name = dir + "bifola.XXXXXX";
    // mkostemp() writes the chosen name over the X's in place, so the unlink below removes the
    // right file.
    fd.reset(::mkostemp(name.data(), O_CLOEXEC));
    if (fd.valid())
        ::unlink(name.c_str());
    return fd;
}

// How many of the first size bytes of text are not control characters
// (below 0x20), give or take the last few: the fast part of finding where a
// run of ordinary text ends. Reads no further than readable bytes.
std::size_t skip_printable(const char* text, std::size_t size, std::size_t readable)
{
    // The result is a lower bound that take_run() finishes byte by byte, so stopping early costs
    // time but not correctness.
    std::size_t n = 0;
#if defined(__SSE2__)
    const __m128i highest_control = _mm_set1_epi8(0x1F);
    while (n < size && n + 16 <= readable) {
        __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + n));
        // The unsigned minimum with 0x1F equals the byte only when the byte is 0x1F or less. Bytes
        // from 0x80 up therefore count as text, which a signed comparison would get wrong.
        __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(chunk, highest_control), chunk);
        int mask = _mm_movemask_epi8(control);
        if (mask != 0) {
            // The lowest set bit is the first control character: with a tab at offset 5 of the
            // chunk, n grows by 5.
            n += static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
            break;
        }
        n += 16;
    }
    // A chunk may reach past size while staying within readable, so n is cut back here.
    n = std::min(n, size);
#else
    (void)readable;
    constexpr std::uint64_t ones = 0x0101010101010101ULL;
    constexpr std::uint64_t highs = 0x8080808080808080ULL;
    while (n + 8 <= size) {
        std::uint64_t word;
        std::memcpy(&word, text + n, sizeof word);
        // Nonzero when some byte of the word is below 0x20; ~word rules out bytes with the high
        // bit set. The position inside the word is left to the caller's loop.
        if (((word - ones * 0x20) & ~word & highs) != 0)
            break;
        n += 8;
    }
#endif
    return n;
}

}  // namespace

// ---- Reading ----

bool DosTextReader::open(const std::string& path)
{
    close();
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.valid())
        return false;
    struct stat info {};
    // A directory can be opened for reading and would fail only at the first read, so it is turned
    // away here.
    if (::fstat(fd.get(), &info) != 0 || S_ISDIR(info.st_mode)) {
        errno = EISDIR;
        return false;
    }
    // Pipes and terminals cannot be read twice, so refill() saves what it reads in a private copy
    // for rewind().
    if (!S_ISREG(info.st_mode)) {
        copy_ = anonymous_file();
        if (!copy_.valid())
            return false;
    }
    // The descriptor is taken over only after the checks, so a failed open leaves the reader
    // closed.
    fd_ = std::move(fd);
    block_.resize(block_size);
    return true;
}

void DosTextReader::close()
{
    fd_.reset();
    copy_.reset();
    reading_copy_ = false;
    pos_ = end_ = 0;
    at_eof_ = false;
    error_ = 0;
}

// Called only when the block is used up, since it overwrites it. A read error or a failed copy
// ends the input like end of file, with the cause kept in error_.
bool DosTextReader::refill()
{
    if (at_eof_ || !fd_.valid())
        return false;
    ssize_t n;
    do {
        n = ::read(fd_.get(), block_.data(), block_.size());
    } while (n < 0 && errno == EINTR);
    if (n < 0)
        error_ = errno;
    if (n <= 0) {
        at_eof_ = true;
        return false;
    }
    // After a rewind the copy is itself the input and must not be written again.
    if (copy_.valid() && !reading_copy_) {
        if (int e = write_all(copy_.get(), block_.data(), static_cast<std::size_t>(n))) {
            error_ = e;
            at_eof_ = true;
            return false;
        }
    }
    pos_ = 0;
    end_ = static_cast<std::size_t>(n);
    return true;
}

// Drops each carriage return and ends the text at the first Ctrl-Z: "a\r\nb" comes out as a,
// newline, b.
int DosTextReader::get_slow()
{
    for (;;) {
        if (pos_ == end_ && !refill())
            return dos_eof;
        char c = block_[pos_];
        if (c == ctrl_z) {
            // Emptying the block along with setting the flag makes later calls return dos_eof too,
            // although bytes may follow the Ctrl-Z.
            at_eof_ = true;
            pos_ = end_ = 0;
            return dos_eof;
        }
        ++pos_;
        if (c != carriage_return)
            return static_cast<unsigned char>(c);
    }
}

// The view points into block_ and lasts only until the next refill. A run never crosses a block,
// so one shorter than max may mean a stop or just the block's end; an empty one means end of
// input, a stop at the first byte, or max of 0.
std::string_view DosTextReader::take_run(std::size_t max, const ByteSet& stops)
{
    if (pos_ == end_ && !refill())
        return {};
    const char* start = block_.data() + pos_;
    std::size_t limit = std::min(max, end_ - pos_);
    std::size_t n = 0;
    if (stops.controls_only())
        n = skip_printable(start, limit, end_ - pos_);
    // Goes on from where the fast scan stopped, past control characters that are not in stops.
    while (n < limit && !stops.contains(static_cast<unsigned char>(start[n])))
        ++n;
    pos_ += n;
    return {start, n};
}

bool DosTextReader::rewind()
{
    if (!fd_.valid())
        return false;
    // Only blocks read before this point are in the copy, so a first pass should reach the end
    // before rewinding. Later rewinds just seek in it.
    if (copy_.valid()) {
        // The original cannot be read again: go on from the private copy.
        fd_ = std::move(copy_);
        reading_copy_ = true;
    }
    if (::lseek(fd_.get(), 0, SEEK_SET) < 0) {
        error_ = errno;
        return false;
    }
    pos_ = end_ = 0;
    at_eof_ = false;
    return true;
}

// ---- Writing ----

DosTextWriter::DosTextWriter() = default;

// Bytes still buffered for an earlier file are dropped, so close() that one first. Success here
// also gives the buffer its size, which the writing methods depend on.
CreateResult DosTextWriter::create_private(const std::string& path)
{
    fd_.reset();
    used_ = 0;
    error_ = 0;
    // O_NONBLOCK keeps the open from hanging on a FIFO, and O_NOFOLLOW refuses a symbolic link.
    // O_TRUNC is absent because an existing file must pass the checks before it loses its
    // contents.
    constexpr int flags = O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    UniqueFd fd(::open(path.c_str(), flags | O_CREAT | O_EXCL, 0600));
    if (!fd.valid()) {
        if (errno != EEXIST)
            return CreateResult::failed;
        // Take over an old page file only when it is plainly ours.
        fd.reset(::open(path.c_str(), flags));
        if (!fd.valid())
            return CreateResult::refused;
        struct stat info {};
        // Checked on the open descriptor, so the answers concern the very file to be written. A
        // second hard link would mean that emptying it also empties a file known by another name.
        if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode) ||
            info.st_uid != ::geteuid() || info.st_nlink != 1)
            return CreateResult::refused;
        // An old file keeps its former mode when opened, so 0600 is set explicitly.
        if (::ftruncate(fd.get(), 0) != 0 || ::fchmod(fd.get(), 0600) != 0)
            return CreateResult::failed;
    }
    int status = ::fcntl(fd.get(), F_GETFL);
    if (status >= 0)
        ::fcntl(fd.get(), F_SETFL, status & ~O_NONBLOCK);
    fd_ = std::move(fd);
    buffer_.resize(block_size);
    return CreateResult::created;
}

// Makes room for n bytes if the buffer can hold them at all; larger requests get an empty buffer
// and must be written in pieces.
void DosTextWriter::room(std::size_t n)
{
    if (used_ + n > buffer_.size())
        flush();
}

void DosTextWriter::put(char c)
{
    if (c == '\n') {
        newline();
        return;
    }
    room(1);
    buffer_[used_++] = c;
}

void DosTextWriter::write(std::string_view text)
{
    while (!text.empty()) {
        auto end = text.find('\n');
        write_text(text.substr(0, end));
        if (end == std::string_view::npos)
            break;
        newline();
        text.remove_prefix(end + 1);
    }
}

void DosTextWriter::write_text_slow(std::string_view text)
{
    while (!text.empty()) {
        room(text.size());
        // With an empty buffer of 262144 bytes, a text of 600000 goes in as 262144, 262144 and
        // 75712; the last piece stays buffered.
        std::size_t n = std::min(text.size(), buffer_.size() - used_);
        std::memcpy(buffer_.data() + used_, text.data(), n);
        used_ += n;
        text.remove_prefix(n);
    }
}

void DosTextWriter::repeat(char c, std::size_t count)
{
    while (count > 0) {
        room(count);
        std::size_t n = std::min(count, buffer_.size() - used_);
        std::memset(buffer_.data() + used_, c, n);
        used_ += n;
        count -= n;
    }
}

void DosTextWriter::newlines(std::size_t count)
{
    static constexpr char line_ends[] = "\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n";
    // Eight line ends are copied at a time, so 20 are written as 8, 8 and 4.
    constexpr std::size_t per_copy = (sizeof line_ends - 1) / 2;
    while (count > 0) {
        std::size_t n = std::min(count, per_copy);
        write_text({line_ends, 2 * n});
        count -= n;
    }
}

bool DosTextWriter::flush()
{
    if (used_ > 0 && error_ == 0 && fd_.valid())
        error_ = write_all(fd_.get(), buffer_.data(), used_);
    // The buffer is emptied even after an error, so writers keep going without checks; the first
    // error stays in error_ and shows in the result of flush() and close().
    used_ = 0;
    return error_ == 0;
}

bool DosTextWriter::close()
{
    if (!fd_.valid())
        return error_ == 0;
    flush();
    // Closed by hand because a delayed write error may appear only here; the descriptor is then
    // released so that it is not closed twice.
    if (::close(fd_.get()) != 0 && error_ == 0)
        error_ = errno;
    (void)fd_.release();
    return error_ == 0;
}

// ---- Files ----

bool dos_delete(const std::string& path) { return ::unlink(path.c_str()) == 0; }

std::string temporary_directory()
{
    const char* dir = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset, so result has a last character to test, and callers can
    // append a file name directly.
    std::string result = (dir && *dir) ? dir : "/tmp";
    if (result.back() != '/')
        result += '/';
    return result;
}

std::string system_error_text(int error) { return std::strerror(error); }
