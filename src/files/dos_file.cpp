// DOS text files over POSIX descriptors, read and written in large blocks.
#include "files/dos_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr char carriage_return = '\r';
constexpr char ctrl_z = 0x1A;
// Both buffers have this many bytes beyond their block, so a scan may read
// and write 16 bytes at a time past the end of what it takes.
constexpr std::size_t scan_slack = 16;

// Writes all of data, retrying short writes and interruptions.
int write_all(int fd, const char* data, std::size_t size)
{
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
    UniqueFd fd(::open(dir.c_str(), O_RDWR | O_TMPFILE | O_CLOEXEC, 0600));
    if (fd.valid())
        return fd;
    std::string name = dir + "bifola.XXXXXX";
    fd.reset(::mkostemp(name.data(), O_CLOEXEC));
    if (fd.valid())
        ::unlink(name.c_str());
    return fd;
}

#if defined(__SSE2__)
__m128i load16(const char* text) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(text)); }
void store16(char* out, __m128i bytes) { _mm_storeu_si128(reinterpret_cast<__m128i*>(out), bytes); }

// Bit i set when byte i of the 16 is a control character (below 0x20).
unsigned controls(__m128i bytes)
{
    __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(bytes, _mm_set1_epi8(0x1F)), bytes);
    return static_cast<unsigned>(_mm_movemask_epi8(control));
}
#endif

// How many of the first limit bytes of text come before its first control
// character (below 0x20). The block holding text has room for limit + 15
// bytes.
std::size_t printable_run(const char* text, std::size_t limit)
{
#if defined(__SSE2__)
    for (std::size_t n = 0; n < limit; n += 16) {
        if (unsigned mask = controls(load16(text + n)))
            return std::min(limit, n + static_cast<std::size_t>(__builtin_ctz(mask)));
    }
    return limit;
#else
    constexpr std::uint64_t ones = 0x0101010101010101ULL;
    constexpr std::uint64_t highs = 0x8080808080808080ULL;
    std::size_t n = 0;
    while (n + 8 <= limit) {
        std::uint64_t word;
        std::memcpy(&word, text + n, sizeof word);
        if (((word - ones * 0x20) & ~word & highs) != 0)
            break;
        n += 8;
    }
    while (n < limit && static_cast<unsigned char>(text[n]) >= 0x20)
        ++n;
    return n;
#endif
}

// printable_run() that also copies the run to out, and perhaps up to 15
// bytes more: out has room for limit + 15 bytes.
std::size_t copy_printable_run(const char* text, std::size_t limit, char* out)
{
#if defined(__SSE2__)
    for (std::size_t n = 0; n < limit; n += 16) {
        __m128i bytes = load16(text + n);
        store16(out + n, bytes);
        if (unsigned mask = controls(bytes))
            return std::min(limit, n + static_cast<std::size_t>(__builtin_ctz(mask)));
    }
    return limit;
#else
    std::size_t n = printable_run(text, limit);
    std::memcpy(out, text, n);
    return n;
#endif
}

// Copies text from in to out, carriage returns dropped, until out reaches
// out_end or in reaches in_end (line_full either way), a stop is read (the
// stop, used up and not copied) or Ctrl-Z is reached (dos_eof, left unread).
// May read and write up to 15 bytes beyond in_end and out_end.
inline int copy_text(const char*& in, const char* in_end, char*& out, char* out_end,
                     const ByteSet& stops)
{
    const bool controls_only = stops.controls_only();
    while (out < out_end && in < in_end) {
        auto c = static_cast<unsigned char>(*in);
        if (c >= 0x20 && controls_only) {
            // Printable text, none of it a stop.
            auto limit = static_cast<std::size_t>(std::min(out_end - out, in_end - in));
            std::size_t n = copy_printable_run(in, limit, out);
            in += n;
            out += n;
        } else if (!stops.contains(c)) {
            *out++ = *in++;  // one character that is no stop, a tab say
        } else if (c == ctrl_z) {
            return dos_eof;
        } else {
            ++in;
            if (c != carriage_return)
                return c;
        }
    }
    return line_full;
}

// What copying gives when the reader's block (or the room given for the
// output) ends first.
constexpr int block_end = -3;

#if defined(__SSE2__)
// Bit i set when byte i of the 16 starts a character of UTF-8: any byte
// but a continuation byte (0x80 to 0xBF, below -64 as signed bytes).
unsigned character_starts(__m128i bytes)
{
    return ~static_cast<unsigned>(_mm_movemask_epi8(_mm_cmplt_epi8(bytes, _mm_set1_epi8(-64)))) &
           0xFFFF;
}
#endif

// Copies the first limit bytes of text to out (and perhaps up to 15 bytes
// more: out has room for limit + 15), stopping before a control character
// or before the start of a character when left characters have been
// started; left goes down by the characters started.
std::size_t copy_utf8_run(const char* text, std::size_t limit, char* out, std::size_t& left)
{
#if defined(__SSE2__)
    for (std::size_t n = 0; n < limit; n += 16) {
        __m128i bytes = load16(text + n);
        store16(out + n, bytes);
        unsigned stop = controls(bytes) | 0x10000;
        if (limit - n < 16)
            stop |= ~0u << (limit - n);
        auto until = static_cast<unsigned>(std::countr_zero(stop));
        unsigned starts = character_starts(bytes) & ((1u << until) - 1);
        auto started = static_cast<std::size_t>(std::popcount(starts));
        if (started > left) {
            for (; left > 0; --left)
                starts &= starts - 1;
            return n + static_cast<std::size_t>(std::countr_zero(starts));
        }
        left -= started;
        if (until < 16)
            return n + until;
    }
    return limit;
#else
    std::size_t n = 0;
    for (; n < limit; ++n) {
        auto c = static_cast<unsigned char>(text[n]);
        if (c < 0x20)
            break;
        if ((c & 0xC0) != 0x80) {
            if (left == 0)
                break;
            --left;
        }
        out[n] = text[n];
    }
    return n;
#endif
}

// copy_text() with columns of UTF-8 characters: left is what the line has
// still room for. A continuation byte always goes with the line, and a
// carriage return is dropped; anything else, a stop or Ctrl-Z too, on a line
// with no room left gives line_full and stays unread. Gives block_end when
// in reaches in_end or out reaches out_end. May read and write up to 15
// bytes beyond in_end and out_end.
int copy_utf8_text(const char*& in, const char* in_end, char*& out, char* out_end,
                   std::size_t& left, const ByteSet& stops)
{
    const bool controls_only = stops.controls_only();
    while (in < in_end && out < out_end) {
        auto c = static_cast<unsigned char>(*in);
        if ((c & 0xC0) == 0x80) {
            *out++ = *in++;
        } else if (c == carriage_return) {
            ++in;
        } else if (left == 0) {
            return line_full;
        } else if (c >= 0x20 && controls_only) {
            auto limit = static_cast<std::size_t>(std::min(out_end - out, in_end - in));
            std::size_t n = copy_utf8_run(in, limit, out, left);
            in += n;
            out += n;
        } else if (!stops.contains(c)) {
            *out++ = *in++;  // one character that is no stop, a tab say
            --left;
        } else if (c == ctrl_z) {
            return dos_eof;
        } else {
            ++in;
            return c;
        }
    }
    return block_end;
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
    block_.resize(dos_read_size + scan_slack);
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

bool DosTextReader::refill()
{
    if (at_eof_ || !fd_.valid())
        return false;
    ssize_t n;
    do {
        n = ::read(fd_.get(), block_.data(), dos_read_size);
    } while (n < 0 && errno == EINTR);
    if (n < 0)
        error_ = errno;
    if (n <= 0) {
        at_eof_ = true;
        return false;
    }
    if (copy_.valid() && !reading_copy_) {
        if (int e = write_all(copy_.get(), block_.data(), static_cast<std::size_t>(n))) {
            error_ = e;
            at_eof_ = true;
            return false;
        }
    }
    pos_ = 0;
    end_ = static_cast<std::size_t>(n);
    file_offset_ += n;
    return true;
}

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
        end_text();
    } else {
        pos_ = end_;
    }
    return {start, n};
}

bool DosTextReader::skip(std::string_view prefix)
{
    if (pos_ == end_ && !refill())
        return false;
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
    if (!fd_.valid() || (copy_.valid() && !reading_copy_))
        return false;
    if (::lseek(fd_.get(), static_cast<off_t>(offset), SEEK_SET) < 0) {
        error_ = errno;
        return false;
    }
    pos_ = end_ = 0;
    file_offset_ = offset;
    at_eof_ = false;
    return true;
}

// ---- Writing ----

DosTextWriter::DosTextWriter() = default;

CreateResult DosTextWriter::create_private(const std::string& path)
{
    fd_.reset();
    used_ = 0;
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

// ---- Copying ----

// Reaches the reader's and the writer's blocks on behalf of the copying
// functions.
struct LineCopy {
    // A line's text, columns a byte each.
    struct Bytes {
        static constexpr std::size_t bytes_per_column = 1;
        static int copy(const char*& in, const char* in_end, char*& out, std::size_t columns,
                        const ByteSet& stops)
        {
            char* const text_end = out + columns;
            int end = copy_text(in, in_end, out, text_end, stops);
            return end == line_full && out < text_end ? block_end : end;
        }
        static int copy_across(DosTextReader& from, DosTextWriter& to, std::size_t columns,
                               const ByteSet& stops)
        {
            return copy_bytes(from, to, columns, stops);
        }
    };

    // A line's text, columns a UTF-8 character each.
    struct Utf8 {
        static constexpr std::size_t bytes_per_column = 4;
        static int copy(const char*& in, const char* in_end, char*& out, std::size_t columns,
                        const ByteSet& stops)
        {
            char* const text_end = out + bytes_per_column * columns;
            int end = copy_utf8_text(in, in_end, out, text_end, columns, stops);
            // Out of room only with more continuation bytes than UTF-8 has.
            return end == block_end && out == text_end ? line_full : end;
        }
        static int copy_across(DosTextReader& from, DosTextWriter& to, std::size_t columns,
                               const ByteSet& stops)
        {
            return copy_utf8(from, to, columns, stops);
        }
    };

    static int copy_bytes(DosTextReader& from, DosTextWriter& to, std::size_t max,
                          const ByteSet& stops)
    {
        for (;;) {
            if (max == 0)
                return line_full;
            if (from.pos_ == from.end_ && !from.refill())
                return dos_eof;
            to.make_room();
            // From this block of the reader into what is left of the writer's.
            const char* in = from.block_.data() + from.pos_;
            char* const start = to.buffer_.data() + to.used_;
            char* out = start;
            int end = copy_text(in, from.block_.data() + from.end_, out,
                                start + std::min(max, dos_block_size - to.used_), stops);
            from.pos_ = static_cast<std::size_t>(in - from.block_.data());
            to.used_ += static_cast<std::size_t>(out - start);
            max -= static_cast<std::size_t>(out - start);
            if (end == dos_eof)
                from.end_text();
            if (end != line_full)
                return end;
        }
    }

    static int copy_utf8(DosTextReader& from, DosTextWriter& to, std::size_t left,
                         const ByteSet& stops)
    {
        for (;;) {
            if (from.pos_ == from.end_ && !from.refill())
                return left == 0 ? line_full : dos_eof;
            to.make_room();
            // A character's bytes may go out in two of the writer's blocks.
            const char* in = from.block_.data() + from.pos_;
            char* const start = to.buffer_.data() + to.used_;
            char* out = start;
            int end = copy_utf8_text(in, from.block_.data() + from.end_, out,
                                     to.buffer_.data() + dos_block_size, left, stops);
            from.pos_ = static_cast<std::size_t>(in - from.block_.data());
            to.used_ += static_cast<std::size_t>(out - start);
            if (end == dos_eof)
                from.end_text();
            if (end != block_end)
                return end;
        }
    }

    template <class Text>
    static LinesCopied lines(DosTextReader& from, DosTextWriter& to, int count,
                             std::size_t indent, std::size_t columns, const ByteSet& stops)
    {
        LinesCopied copied;
        const std::size_t line_room = indent + Text::bytes_per_column * columns + 2;
        while (copied.lines < count) {
            // Whole lines straight from block to block, while the writer's
            // block has room for one (a single check for the indent, the text
            // and the line end) and the reader's holds it.
            const char* const block = from.block_.data();
            const char* in = block + from.pos_;
            const char* const in_end = block + from.end_;
            char* const buffer = to.buffer_.data();
            char* out = buffer + to.used_;
            int end = line_full;
            while (copied.lines < count && in < in_end &&
                   static_cast<std::size_t>(buffer + dos_block_size - out) >= line_room) {
                const char* const line_in = in;
                char* const line_out = out;
                if (indent > 0)
                    std::memset(out, ' ', indent);
                out += indent;
                end = Text::copy(in, in_end, out, columns, stops);
                if (end == block_end) {
                    // The reader's block ends inside the line: it goes the slow way.
                    in = line_in;
                    out = line_out;
                    end = line_full;
                    break;
                }
                if (end != line_full && end != '\n')
                    break;
                std::memcpy(out, "\r\n", 2);
                out += 2;
                ++copied.lines;
            }
            from.pos_ = static_cast<std::size_t>(in - block);
            to.used_ = static_cast<std::size_t>(out - buffer);
            if (end == dos_eof)
                from.end_text();
            if (end != line_full && end != '\n') {
                copied.end = end;
                break;
            }
            if (copied.lines == count)
                break;
            // A line across the end of a block, the slow way.
            to.repeat(' ', indent);
            end = Text::copy_across(from, to, columns, stops);
            if (end != line_full && end != '\n') {
                copied.end = end;
                break;
            }
            to.newline();
            ++copied.lines;
        }
        return copied;
    }
};

int copy_line(DosTextReader& from, DosTextWriter& to, std::size_t max, const ByteSet& stops)
{
    return LineCopy::copy_bytes(from, to, max, stops);
}

LinesCopied copy_lines(DosTextReader& from, DosTextWriter& to, int count, std::size_t indent,
                       std::size_t columns, const ByteSet& stops, ColumnCount counted)
{
    if (counted == ColumnCount::utf8_characters)
        return LineCopy::lines<LineCopy::Utf8>(from, to, count, indent, columns, stops);
    return LineCopy::lines<LineCopy::Bytes>(from, to, count, indent, columns, stops);
}

// ---- Files ----

bool dos_delete(const std::string& path) { return ::unlink(path.c_str()) == 0; }

std::string temporary_directory()
{
    const char* dir = std::getenv("TMPDIR");
    std::string result = (dir && *dir) ? dir : "/tmp";
    if (result.back() != '/')
        result += '/';
    return result;
}

std::string system_error_text(int error) { return std::strerror(error); }
