// Copying lines from a DOS text reader to a writer, block to block.
#include "files/dos_file.h"

#include <algorithm>
#include <cstring>

#include "files/dos_text_blocks.h"

using namespace dos_text;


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
