// Writing DOS text: line feeds become CR LF, written in large blocks.
#include "files/dos_file.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "files/dos_text_blocks.h"
#include "files/write_all.h"

using namespace dos_text;


// Gathers text in a single block and passes it to the descriptor when the block is full, on
// flush() or on close(). Each path that adds bytes calls make_room() first, so there is space for
// at least one byte, and then advances used_. The first write error is kept: later blocks are
// dropped, yet still counted in flushed_.
DosTextWriter::DosTextWriter() = default;

void DosTextWriter::open(UniqueFd fd)
{
    fd_ = std::move(fd);
    used_ = 0;
    flushed_ = 0;
    error_ = 0;
    // The slack takes the overrun of 16-byte stores and is never counted: used_ must not pass
    // dos_block_size, since make_room() tests for equality.
    buffer_.resize(dos_block_size + scan_slack);
}

void DosTextWriter::discard()
{
    fd_.reset();
    used_ = 0;
    flushed_ = 0;
    error_ = 0;
    buffer_.resize(dos_block_size + scan_slack);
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
    // With 8 pairs a copy, a count of 20 goes out as 8, 8 and 4.
    while (count > 0) {
        std::size_t n = std::min(count, per_copy);
        write_text({line_ends, 2 * n});
        count -= n;
    }
}

// Called on a part-filled block, this writes it short, and later blocks no longer start at
// multiples of the block size.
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
    // Closed directly to see its result; fd_ then lets go of the number so that it is not closed
    // twice.
    if (::close(fd_.get()) != 0 && error_ == 0)
        error_ = errno;
    (void)fd_.release();
    return error_ == 0;
}
