// DOS text files over POSIX descriptors: reading in large blocks, and the
// files themselves.
#include "files/dos_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "files/dos_text_blocks.h"
#include "files/write_all.h"

using namespace dos_text;

namespace {

// An anonymous file in the temporary directory, gone when it is closed.
UniqueFd anonymous_file()
{
    std::string dir = temporary_directory();
    // O_TMPFILE makes a file that never has a name. Where that fails, a named file is made and
    // unlinked at once; its data lives on until the descriptor is closed.
    UniqueFd fd(::open(dir.c_str(), O_RDWR | O_TMPFILE | O_CLOEXEC, 0600));
    if (fd.valid())
        return fd;
    std::string name = dir + "bifola.XXXXXX";
    fd.reset(::mkostemp(name.data(), O_CLOEXEC));
    if (fd.valid())
        ::unlink(name.c_str());
    return fd;
}

}  // namespace


bool DosTextReader::open(const std::string& path)
{
    close();
    // Held locally until the checks have passed, so a failed open leaves is_open() false: close()
    // has already dropped the previous file.
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.valid())
        return false;
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0 || S_ISDIR(info.st_mode)) {
        errno = EISDIR;
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        copy_ = anonymous_file();
        if (!copy_.valid())
            return false;
    }
    fd_ = std::move(fd);
    // Reads put at most dos_read_size bytes into the block, so the scan_slack bytes behind them
    // never hold text.
    block_.resize(dos_read_size + scan_slack);
    return true;
}

bool DosTextReader::last_change(std::int64_t& seconds) const
{
    struct stat info {};
    // A pipe's text is read from a private copy once rewound: the copy's time
    // is no time of the document's.
    if (!fd_.valid() || copy_.valid() || reading_copy_ || ::fstat(fd_.get(), &info) != 0 ||
        !S_ISREG(info.st_mode))
        return false;
    seconds = info.st_mtim.tv_sec;
    return true;
}

void DosTextReader::close()
{
    fd_.reset();
    copy_.reset();
    reading_copy_ = false;
    pos_ = end_ = 0;
    file_offset_ = 0;
    at_eof_ = false;
    error_ = 0;
}

// Block reads go through here, so a pipe's copy gets every byte taken from it. Once reading_copy_
// is set, fd_ is the copy itself and nothing is written back.
ssize_t DosTextReader::read_aside(char* into, std::size_t room)
{
    ssize_t n;
    do {
        n = ::read(fd_.get(), into, room);
    } while (n < 0 && errno == EINTR);
    if (n < 0) {
        error_ = errno;
        return -1;
    }
    if (n > 0 && copy_.valid() && !reading_copy_) {
        if (int e = write_all(copy_.get(), into, static_cast<std::size_t>(n))) {
            error_ = e;
            return -1;
        }
    }
    return n;
}

// A failed read ends the text just as the end of the file does; only error_ tells them apart.
// file_offset_ moves past the whole block: after a first read of 65536 bytes with 10 taken,
// offset() gives 65536 - 65526 = 10.
bool DosTextReader::refill()
{
    if (at_eof_ || !fd_.valid())
        return false;
    ssize_t n = read_aside(block_.data(), dos_read_size);
    if (n <= 0) {
        at_eof_ = true;
        return false;
    }
    pos_ = 0;
    end_ = static_cast<std::size_t>(n);
    file_offset_ += n;
    return true;
}

// With the block emptied and at_eof_ set, refill() keeps failing, so what follows a Ctrl-Z stays
// unread until seek() clears the flag.
void DosTextReader::end_text()
{
    at_eof_ = true;
    pos_ = end_ = 0;
}

int DosTextReader::get_slow()
{
    for (;;) {
        if (pos_ == end_ && !refill())
            return dos_eof;
        char c = block_[pos_];
        if (c == ctrl_z) {
            end_text();
            return dos_eof;
        }
        ++pos_;
        if (c != carriage_return)
            return static_cast<unsigned char>(c);
    }
}

std::string_view DosTextReader::take_run(std::size_t max, const ByteSet& stops)
{
    if (pos_ == end_ && !refill())
        return {};
    const char* start = block_.data() + pos_;
    std::size_t limit = std::min(max, end_ - pos_);
    std::size_t n = 0;
    // When the given stops are all control characters, printable_run passes over ordinary text in
    // bulk; otherwise each byte is tested. The run ends with the block at the latest, so it can be
    // shorter than max with no stop reached.
    while (n < limit) {
        if (stops.controls_only())
            n += printable_run(start + n, limit - n);
        if (n == limit || stops.contains(static_cast<unsigned char>(start[n])))
            break;
        ++n;  // a control character that is no stop, such as a tab
    }
    pos_ += n;
    return {start, n};
}

std::string_view DosTextReader::take_block()
{
    if (pos_ == end_ && !refill())
        return {};
    const char* start = block_.data() + pos_;
    std::size_t n = end_ - pos_;
    if (const void* z = std::memchr(start, ctrl_z, n)) {
        n = static_cast<std::size_t>(static_cast<const char*>(z) - start);
        // Resets only the indices, so the view returned below still points at the block's bytes.
        end_text();
    } else {
        pos_ = end_;
    }
    return {start, n};
}

std::string_view DosTextReader::first_bytes(std::size_t max)
{
    max = std::min(max, dos_read_size);
    // A pipe may deliver less than asked, hence the loop: reads of 300 and 800 bytes for a max of
    // 1024 leave end_ at 1100, and 1024 are returned. pos_ stays 0, so the text still starts at
    // the first byte.
    while (fd_.valid() && end_ < max && !at_eof_) {
        ssize_t n = read_aside(block_.data() + end_, dos_read_size - end_);
        if (n <= 0) {
            at_eof_ = true;
            break;
        }
        end_ += static_cast<std::size_t>(n);
        file_offset_ += n;
    }
    return {block_.data(), std::min(max, end_)};
}

UniqueFd DosTextReader::whole_file()
{
    if (!fd_.valid())
        return {};
    if (copy_.valid() && !reading_copy_) {
        for (;;) {
            // Draining the pipe overwrites the block, so the text has to start again through
            // rewind().
            ssize_t n = read_aside(block_.data(), dos_read_size);
            if (n < 0)
                return {};
            if (n == 0)
                break;
        }
        if (!rewind())
            return {};
    }
    // A duplicate shares its file position with fd_: a plain read or seek through it also moves
    // this reader's place.
    UniqueFd copy(::fcntl(fd_.get(), F_DUPFD_CLOEXEC, 0));
    if (!copy.valid())
        error_ = errno;
    return copy;
}

bool DosTextReader::skip(std::string_view prefix)
{
    if (pos_ == end_ && !refill())
        return false;
    // A prefix split between two blocks gives false, even when the text does go on with it.
    if (end_ - pos_ < prefix.size() ||
        std::memcmp(block_.data() + pos_, prefix.data(), prefix.size()) != 0)
        return false;
    pos_ += prefix.size();
    return true;
}

bool DosTextReader::rewind()
{
    if (!fd_.valid())
        return false;
    if (copy_.valid()) {
        // The original cannot be read again: go on from the private copy.
        fd_ = std::move(copy_);
        reading_copy_ = true;
    }
    return seek(0);
}

bool DosTextReader::seek(std::int64_t offset)
{
    // A pipe is refused until rewind() has put its copy into fd_ and set reading_copy_.
    if (!fd_.valid() || (copy_.valid() && !reading_copy_))
        return false;
    if (::lseek(fd_.get(), static_cast<off_t>(offset), SEEK_SET) < 0) {
        error_ = errno;
        return false;
    }
    // The block belongs to the old place, so it is emptied and the next read refills it from
    // offset. error_ keeps any earlier failure.
    pos_ = end_ = 0;
    file_offset_ = offset;
    at_eof_ = false;
    return true;
}


bool dos_delete(const std::string& path) { return ::unlink(path.c_str()) == 0; }

std::string temporary_directory()
{
    const char* dir = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset, so result has at least one character and back() is valid.
    std::string result = (dir && *dir) ? dir : "/tmp";
    if (result.back() != '/')
        result += '/';
    return result;
}

// The text is copied into a string at once, as a later strerror call may reuse its buffer.
std::string system_error_text(int error) { return std::strerror(error); }
