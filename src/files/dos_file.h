// DOS text files. Reading drops every carriage return and ends at Ctrl-Z
// (0x1A); writing turns each "\n" into carriage return and line feed. Every
// other byte, NUL and 0xFF included, passes unchanged. Both sides move data
// in large blocks.
#pragma once

#include <sys/types.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "files/byte_set.h"
#include "files/unique_fd.h"

// Files are written in blocks of this many bytes, and read in blocks of
// dos_read_size: the system copies reads of up to about 100 KB out of its
// cache several times faster than larger ones.
inline constexpr std::size_t dos_block_size = 1 << 18;
inline constexpr std::size_t dos_read_size = 1 << 16;

class DosTextWriter;
struct LineCopy;

class DosTextReader {
public:
    // Opens a file for reading. A directory cannot be opened. A file that
    // cannot be read from its start again (a pipe, a terminal) is copied to
    // a private anonymous file as it is read, so rewind() still works.
    bool open(const std::string& path);
    bool is_open() const { return fd_.valid(); }
    void close();

    // Next character, or dos_eof at the end (and at every read after it).
    int get()
    {
        while (pos_ < end_) {
            auto c = static_cast<unsigned char>(block_[pos_]);
            if (c == 0x1A)
                break;
            ++pos_;
            if (c != '\r')
                return c;
        }
        return get_slow();
    }
    // Takes up to max characters that are none of the stops (nor a carriage
    // return or Ctrl-Z, which reading itself handles), from the current block.
    // An empty result means the next character needs get().
    std::string_view take_run(std::size_t max, const ByteSet& stops);
    // The rest of the current block, else the next one, up to a Ctrl-Z
    // (which ends the text): the file's own bytes, carriage returns kept.
    // Empty at the end. Valid until the next read.
    std::string_view take_block();
    // Skips prefix (no carriage return nor Ctrl-Z in it) when the text goes
    // on with it in the current block; else reads nothing and gives false.
    bool skip(std::string_view prefix);

    // The file's first bytes as they stand (carriage returns and Ctrl-Z
    // included), up to max of them (at most dos_read_size): fewer only
    // for a shorter file. Only before anything else is read; the text is
    // then read from its first byte as ever.
    std::string_view first_bytes(std::size_t max);
    // A descriptor of a file that holds every byte of the document and can
    // be read from any place: the file itself, or for a pipe its private
    // copy, once the rest has been copied into it (reading the text then
    // starts again at its first byte). Invalid when that failed: error()
    // says why.
    UniqueFd whole_file();

    bool rewind();
    // Where reading stands, in bytes from the start of the file: a place
    // that seek() comes back to.
    std::int64_t offset() const { return file_offset_ - static_cast<std::int64_t>(end_ - pos_); }
    // Reading goes on from a place that offset() gave. Only a file that can
    // be read again from its start (rewind() for any other) can be sought.
    bool seek(std::int64_t offset);
    // True once a read of the file failed; the text then ends there.
    bool failed() const { return error_ != 0; }
    int error() const { return error_; }
    // The time of the file's last change; false for what is not a regular
    // file (a pipe, a terminal), which has none of its own.
    bool last_change(std::int64_t& seconds) const;

private:
    friend struct LineCopy;
    // Reads what the file has next, up to room bytes, into into; a pipe's
    // bytes are copied aside to its private copy as they are read. The
    // count read, 0 at the end, or -1 with error_ set when the read or
    // the copy failed.
    ssize_t read_aside(char* into, std::size_t room);
    bool refill();
    int get_slow();
    void end_text();

    UniqueFd fd_;
    UniqueFd copy_;  // private copy of an unseekable file
    bool reading_copy_ = false;
    std::vector<char> block_;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    std::int64_t file_offset_ = 0;  // of the byte after the block
    bool at_eof_ = false;
    int error_ = 0;
};

class DosTextWriter {
public:
    DosTextWriter();
    // Writes into the open file from where it stands (a held file's
    // write_from_start(), say); anything open before is dropped unflushed.
    void open(UniqueFd fd);
    // A writer with no file: what it takes moves offset() on and is
    // dropped (a pass that only counts what a file would hold).
    void discard();
    bool is_open() const { return fd_.valid(); }

    void put(char c);
    void write(std::string_view text);  // "\n" inside text becomes CR LF
    // Text without "\n".
    void write_text(std::string_view text)
    {
        if (text.size() <= dos_block_size - used_) {
            std::memcpy(buffer_.data() + used_, text.data(), text.size());
            used_ += text.size();
        } else {
            write_text_slow(text);
        }
    }
    void repeat(char c, std::size_t count);
    void newline()
    {
        if (dos_block_size - used_ >= 2) {
            std::memcpy(buffer_.data() + used_, "\r\n", 2);
            used_ += 2;
        } else {
            write_text_slow("\r\n");
        }
    }
    void newlines(std::size_t count);

    // Where the next byte goes, in bytes from the start of the file (a
    // line end counts its two): a place a reader of the file can seek().
    std::int64_t offset() const { return flushed_ + static_cast<std::int64_t>(used_); }
    // Writes out what is buffered; false once any write has failed.
    bool flush();
    // Flushes and closes; false if anything could not be written.
    bool close();
    bool failed() const { return error_ != 0; }
    int error() const { return error_; }

private:
    friend struct LineCopy;
    void make_room();
    void write_text_slow(std::string_view text);

    UniqueFd fd_;
    std::vector<char> buffer_;
    std::size_t used_ = 0;
    std::int64_t flushed_ = 0;  // bytes handed to the file before the buffer's
    int error_ = 0;
};

// Copies characters from the reader to the writer, carriage returns
// dropped, until max of them are copied (line_full), a stop is read (the
// stop, used up and not copied) or the text ends (dos_eof).
int copy_line(DosTextReader& from, DosTextWriter& to, std::size_t max, const ByteSet& stops);

// Writes up to count lines to the writer, each indent spaces, the next
// characters of the reader as copy_line(columns, stops) takes them, and a
// line end. A line feed (which stops must hold) or a full line ends a line;
// any other stop, or the end of the text, ends the copying on the line it
// interrupts, which then gets no line end.
//
// Columns count bytes, or else characters of UTF-8: then a line holds up to
// columns characters, each with all its bytes (a continuation byte always
// goes with the byte before it), and so up to four bytes a column.
enum class ColumnCount { bytes, utf8_characters };
struct LinesCopied {
    int lines = 0;  // lines written whole
    int end = 0;    // what ended the copying early: the stop or dos_eof; else 0
};
LinesCopied copy_lines(DosTextReader& from, DosTextWriter& to, int count, std::size_t indent,
                       std::size_t columns, const ByteSet& stops,
                       ColumnCount counted = ColumnCount::bytes);

// Deletes a file; false when it could not be deleted.
bool dos_delete(const std::string& path);

// The system temporary directory with a trailing "/" (TMPDIR, else /tmp).
std::string temporary_directory();

std::string system_error_text(int error);
