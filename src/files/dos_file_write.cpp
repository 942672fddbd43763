// Writing DOS text: line feeds become CR LF, written in large blocks.
#include "files/dos_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "files/dos_text_blocks.h"
#include "files/write_all.h"

using namespace dos_text;


DosTextWriter::DosTextWriter() = default;

CreateResult DosTextWriter::create_private(const std::string& path)
{
    fd_.reset();
    used_ = 0;
    flushed_ = 0;
    error_ = 0;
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
        if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode) ||
            info.st_uid != ::geteuid() || info.st_nlink != 1)
            return CreateResult::refused;
        if (::ftruncate(fd.get(), 0) != 0 || ::fchmod(fd.get(), 0600) != 0)
            return CreateResult::failed;
    }
    int status = ::fcntl(fd.get(), F_GETFL);
    if (status >= 0)
        ::fcntl(fd.get(), F_SETFL, status & ~O_NONBLOCK);
    fd_ = std::move(fd);
    buffer_.resize(dos_block_size + scan_slack);
    return CreateResult::created;
}

void DosTextWriter::make_room()
{
    // The buffer goes out only when it is full: whole blocks, at multiples
    // of the block size in the file, are much cheaper for the system to take.
    if (used_ == dos_block_size)
        flush();
}

void DosTextWriter::put(char c)
{
    if (c == '\n') {
        newline();
        return;
    }
    make_room();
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
        make_room();
        std::size_t n = std::min(text.size(), dos_block_size - used_);
        std::memcpy(buffer_.data() + used_, text.data(), n);
        used_ += n;
        text.remove_prefix(n);
    }
}

void DosTextWriter::repeat(char c, std::size_t count)
{
    while (count > 0) {
        make_room();
        std::size_t n = std::min(count, dos_block_size - used_);
        std::memset(buffer_.data() + used_, c, n);
        used_ += n;
        count -= n;
    }
}

void DosTextWriter::newlines(std::size_t count)
{
    static constexpr char line_ends[] = "\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n";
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
    flushed_ += static_cast<std::int64_t>(used_);
    used_ = 0;
    return error_ == 0;
}

bool DosTextWriter::close()
{
    if (!fd_.valid())
        return error_ == 0;
    flush();
    if (::close(fd_.get()) != 0 && error_ == 0)
        error_ = errno;
    (void)fd_.release();
    return error_ == 0;
}
