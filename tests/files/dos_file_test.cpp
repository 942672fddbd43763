// DOS text files: what reading drops and where it ends, what writing adds.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "files/dos_file.h"
#include "support/run_fixture.h"

namespace {

std::string read_all(DosTextReader& reader)
{
    std::string text;
    for (int c; (c = reader.get()) != dos_eof;)
        text += static_cast<char>(c);
    return text;
}

// The next line, its line feed included; empty at the end.
std::string read_line(DosTextReader& reader)
{
    std::string line;
    for (int c; (c = reader.get()) != dos_eof;) {
        line += static_cast<char>(c);
        if (c == '\n')
            break;
    }
    return line;
}

class DosFileTest : public RunFixture {
protected:
    // The writer on a new file of the test's folder.
    bool create(DosTextWriter& writer, const std::string& name)
    {
        writer.open(UniqueFd(::open(path(name).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600)));
        return writer.is_open();
    }
};

TEST_F(DosFileTest, ReadingDropsCarriageReturnsAndEndsAtCtrlZ)
{
    write_file(path("f"), "AB\r\nC\x1A" "D");
    DosTextReader reader;
    ASSERT_TRUE(reader.open(path("f")));
    EXPECT_EQ(read_all(reader), "AB\nC");
    EXPECT_EQ(reader.get(), dos_eof);  // and stays at the end
}

TEST_F(DosFileTest, ReadingPassesNulAnd0xFF)
{
    write_file(path("f"), std::string("\x00\xFF\r\x7F", 4));
    DosTextReader reader;
    ASSERT_TRUE(reader.open(path("f")));
    EXPECT_EQ(read_all(reader), std::string("\x00\xFF\x7F", 3));
}

TEST_F(DosFileTest, RunsStopAtStopsCarriageReturnAndCtrlZ)
{
    write_file(path("f"), "abc\ndef\rgh\x1Aij");
    DosTextReader reader;
    ASSERT_TRUE(reader.open(path("f")));
    const ByteSet line_feed{'\n'};
    EXPECT_EQ(reader.take_run(100, line_feed), "abc");
    EXPECT_EQ(reader.take_run(100, line_feed), "");
    EXPECT_EQ(reader.get(), '\n');
    EXPECT_EQ(reader.take_run(2, line_feed), "de");
    EXPECT_EQ(reader.take_run(100, line_feed), "f");
    EXPECT_EQ(reader.get(), 'g');  // the carriage return is dropped
    EXPECT_EQ(reader.take_run(100, line_feed), "h");
    EXPECT_EQ(reader.get(), dos_eof);
    EXPECT_EQ(reader.take_run(100, line_feed), "");
}

// Text across several blocks of reading and writing: random bytes that
// include every kind of stop, a carriage return and a line feed on either
// side of the first block boundary, a run of ordinary text longer than a
// block across the second, and Ctrl-Z a little before the last block.
std::string text_across_blocks()
{
    constexpr std::size_t block = dos_block_size;
    const std::string alphabet = std::string("abc xyz\t\x00\xFF\x7F\r\r\n\n\n\f", 16);
    std::mt19937 random(7);
    std::string text(4 * block, ' ');
    for (char& c : text)
        c = alphabet[random() % alphabet.size()];
    text[block - 1] = '\r';
    text[block] = '\n';
    for (std::size_t i = 0; i < block + 100; ++i)
        text[block + 200 + i] = static_cast<char>('A' + i % 26);
    text[3 * block - 10] = 0x1A;
    return text;
}

// What reading a file should deliver, from the file's bytes alone: the
// bytes before the first Ctrl-Z, carriage returns dropped.
std::string as_read(std::string_view file)
{
    std::string text;
    for (char c : file.substr(0, file.find('\x1A')))
        if (c != '\r')
            text += c;
    return text;
}

TEST_F(DosFileTest, ReadingAcrossBlocksDeliversTheTextAsRead)
{
    const std::string text = text_across_blocks();
    write_file(path("f"), text);
    DosTextReader reader;
    ASSERT_TRUE(reader.open(path("f")));
    EXPECT_TRUE(read_all(reader) == as_read(text));  // too long to print
}

// The next line of the text as delivered, from at, as copy_line() should
// take it: up to max characters, or a line break (used up, not copied), or
// the end of the text.
int line_of(const std::string& text, std::size_t& at, std::size_t max, std::string& line)
{
    for (std::size_t n = 0; n < max; ++n) {
        if (at == text.size())
            return dos_eof;
        char c = text[at++];
        if (c == '\n' || c == '\f')
            return c;
        line += c;
    }
    return line_full;
}

class CopyLineTest : public DosFileTest, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(CopyLineTest, CopiesTheLinesOfTheTextAsRead)
{
    const std::size_t max = GetParam();
    const std::string text = text_across_blocks();
    write_file(path("f"), text);
    const std::string delivered = as_read(text);
    DosTextReader by_lines;
    ASSERT_TRUE(by_lines.open(path("f")));
    DosTextWriter out;
    ASSERT_TRUE(create(out, "w"));
    const ByteSet line_breaks{'\n', '\f'};

    std::string expected;
    std::vector<int> expected_ends, ends;
    std::size_t at = 0;
    for (int end = 0; end != dos_eof;) {
        end = line_of(delivered, at, max, expected);
        expected += "\r\n";
        expected_ends.push_back(end);
    }
    for (int end = 0; end != dos_eof;) {
        end = copy_line(by_lines, out, max, line_breaks);
        out.newline();
        ends.push_back(end);
    }
    ASSERT_TRUE(out.close());
    EXPECT_EQ(ends, expected_ends);
    EXPECT_TRUE(read_file(path("w")) == expected);  // too long to print
    EXPECT_EQ(copy_line(by_lines, out, max, line_breaks), dos_eof);  // and stays at the end
}

INSTANTIATE_TEST_SUITE_P(Widths, CopyLineTest,
                         ::testing::Values(1, 80, 2 * dos_block_size));

// Lines as copy_lines() should write them, each line's text as line(out)
// gives it.
template <class Line>
LinesCopied lines_by(const Line& line, int count, std::size_t indent, std::string& out)
{
    LinesCopied copied;
    while (copied.lines < count) {
        out.append(indent, ' ');
        int end = line(out);
        if (end != line_full && end != '\n') {
            copied.end = end;
            break;
        }
        out += "\r\n";
        ++copied.lines;
    }
    return copied;
}

struct LinesCase {
    int count;
    std::size_t indent, columns;
};
void PrintTo(const LinesCase& c, std::ostream* out)
{
    *out << c.count << " lines, indent " << c.indent << ", columns " << c.columns;
}

using Calls = std::vector<std::pair<int, int>>;

class CopyLinesTest : public DosFileTest, public ::testing::WithParamInterface<LinesCase> {
protected:
    // copy_lines() from file "f" to file "w" until the end of the text, as
    // the page writer calls it: what each call gave.
    Calls copy_to_the_end(const LinesCase& c, ColumnCount counted)
    {
        DosTextReader in;
        DosTextWriter out;
        Calls calls;
        EXPECT_TRUE(in.open(path("f")));
        EXPECT_TRUE(create(out, "w"));
        const ByteSet line_breaks{'\n', '\f'};
        for (LinesCopied copied; copied.end != dos_eof;) {
            copied = copy_lines(in, out, c.count, c.indent, c.columns, line_breaks, counted);
            calls.emplace_back(copied.lines, copied.end);
        }
        EXPECT_TRUE(out.close());
        return calls;
    }

    // Copied from a file of text, the calls until the end of the text give
    // what line(delivered, at, columns, out) takes from the text as read,
    // one line at a time.
    using Line = int (*)(const std::string& delivered, std::size_t& at, std::size_t columns, std::string& out);
    void expect_copies_like(const std::string& text, Line line, ColumnCount counted)
    {
        const LinesCase& c = GetParam();
        write_file(path("f"), text);
        const std::string delivered = as_read(text);
        std::size_t at = 0;
        const auto next_line = [&](std::string& out) { return line(delivered, at, c.columns, out); };
        std::string expected;
        Calls expected_calls;
        for (LinesCopied copied; copied.end != dos_eof;) {
            copied = lines_by(next_line, c.count, c.indent, expected);
            expected_calls.emplace_back(copied.lines, copied.end);
        }
        EXPECT_EQ(copy_to_the_end(c, counted), expected_calls);
        EXPECT_TRUE(read_file(path("w")) == expected);  // too long to print
    }
};

std::string lines_case_name(const ::testing::TestParamInfo<LinesCase>& info)
{
    const LinesCase& c = info.param;
    return std::to_string(c.count) + "_lines_indent_" + std::to_string(c.indent) + "_columns_" +
           std::to_string(c.columns);
}

TEST_P(CopyLinesTest, WritesTheLinesOfTheTextAsRead)
{
    expect_copies_like(text_across_blocks(), line_of, ColumnCount::bytes);
}

INSTANTIATE_TEST_SUITE_P(Pages, CopyLinesTest,
                         ::testing::Values(LinesCase{66, 0, 80}, LinesCase{66, 10, 60},
                                           LinesCase{5, 3, 1}, LinesCase{1000, 0, 300000}),
                         lines_case_name);

// UTF-8 text across several blocks of reading and writing: letters of one
// to four bytes, tabs and every kind of stop, a character cut by a carriage
// return at the end of the first block of reading, and Ctrl-Z a little
// before the end.
std::string utf8_text_across_blocks()
{
    const std::string pieces[] = {"a", "b", " ", "\t", "\xC3\xB1", "\xE2\x82\xAC",
                                  "\xF0\x9D\x84\x9E", "\r", "\n", "\f"};
    std::mt19937 random(3);
    std::string text;
    while (text.size() < 3 * dos_block_size) {
        // Stops now and then, so that lines of all lengths come.
        auto piece = random() % (random() % 90 == 0 ? 10 : 7);
        text += pieces[piece];
        if (text.size() == dos_read_size - 3)
            text += "\xC3\r\xB1";
    }
    text.insert(text.size() - 1000, "\x1A");
    return text;
}

// One line as copy_lines() in UTF-8 characters should take it from the
// text as reading delivers it: a character is a byte that is no
// continuation byte, with the continuation bytes after it.
int utf8_line(const std::string& text, std::size_t& at, std::size_t columns, std::string& out)
{
    for (std::size_t characters = 0;;) {
        if (at == text.size())
            return characters == columns ? line_full : dos_eof;
        char c = text[at];
        if ((static_cast<unsigned char>(c) & 0xC0) == 0x80) {
            out += text[at++];
            continue;
        }
        if (characters == columns)
            return line_full;
        ++at;
        if (c == '\n' || c == '\f')
            return c;
        out += c;
        ++characters;
    }
}

class CopyUtf8LinesTest : public CopyLinesTest {};

TEST_P(CopyUtf8LinesTest, WritesWhatCountingCharactersGives)
{
    expect_copies_like(utf8_text_across_blocks(), utf8_line, ColumnCount::utf8_characters);
}

INSTANTIATE_TEST_SUITE_P(Pages, CopyUtf8LinesTest,
                         ::testing::Values(LinesCase{66, 0, 80}, LinesCase{66, 10, 60},
                                           LinesCase{5, 3, 1}, LinesCase{7, 0, 17},
                                           LinesCase{1000, 0, 300000}),
                         lines_case_name);

TEST_F(DosFileTest, BlocksKeepCarriageReturnsAndEndAtCtrlZ)
{
    std::string text = std::string(dos_read_size, 'a') + "b\r\nc\x1A" "d";
    write_file(path("f"), text);
    DosTextReader reader;
    ASSERT_TRUE(reader.open(path("f")));
    std::string blocks;
    for (std::string_view block; !(block = reader.take_block()).empty();) {
        EXPECT_LE(block.size(), dos_read_size);
        blocks.append(block);
    }
    EXPECT_EQ(blocks, text.substr(0, text.size() - 2));
    EXPECT_EQ(reader.get(), dos_eof);
}

TEST_F(DosFileTest, SkipTakesAPrefixOnlyWhenTheTextGoesOnWithIt)
{
    write_file(path("f"), "\xEF\xBB\xBF" "abc");
    DosTextReader reader;
    ASSERT_TRUE(reader.open(path("f")));
    EXPECT_FALSE(reader.skip("\xEF\xBB\xBE"));
    EXPECT_FALSE(reader.skip("\xEF\xBB\xBF" "abcd"));
    EXPECT_TRUE(reader.skip("\xEF\xBB\xBF"));
    EXPECT_EQ(read_all(reader), "abc");
}

TEST_F(DosFileTest, FullLineLeavesTheEndOfTheTextToTheNextLine)
{
    // A line that fills its columns ends there, even when the text ends
    // right after it.
    const ByteSet line_breaks{'\n', '\f'};
    for (const char* text : {"ab", "ab\x1A" "cd"}) {
        write_file(path("f"), text);
        DosTextReader reader;
        ASSERT_TRUE(reader.open(path("f")));
        DosTextWriter out;
        ASSERT_TRUE(create(out, "w"));
        EXPECT_EQ(copy_line(reader, out, 2, line_breaks), line_full) << text;
        EXPECT_EQ(copy_line(reader, out, 0, line_breaks), line_full) << text;
        EXPECT_EQ(copy_line(reader, out, 5, line_breaks), dos_eof) << text;
        ASSERT_TRUE(out.close());
        EXPECT_EQ(read_file(path("w")), "ab") << text;
    }
}

TEST_F(DosFileTest, RunsAcrossBlocksGiveTheTextAsRead)
{
    const std::string text = text_across_blocks();
    write_file(path("f"), text);
    DosTextReader by_runs;
    ASSERT_TRUE(by_runs.open(path("f")));
    const ByteSet line_feed{'\n'};
    std::string by_runs_text;
    for (;;) {
        std::string_view run = by_runs.take_run(std::string::npos, line_feed);
        by_runs_text.append(run);
        if (run.empty()) {
            int c = by_runs.get();
            if (c == dos_eof)
                break;
            by_runs_text += static_cast<char>(c);
        }
    }
    EXPECT_TRUE(by_runs_text == as_read(text));  // too long to print
}

TEST_F(DosFileTest, RewindReadsAgainFromTheStart)
{
    std::string text(1 << 20, 'x');  // several blocks
    text += "fin";
    write_file(path("f"), text);
    DosTextReader reader;
    ASSERT_TRUE(reader.open(path("f")));
    EXPECT_EQ(read_all(reader).size(), text.size());
    ASSERT_TRUE(reader.rewind());
    EXPECT_EQ(read_all(reader), text);
}

// Places taken with offset() as lines begin, in blocks far apart and across
// a block's end, are read again from there in any order; carriage returns
// count in the places and are still dropped.
TEST_F(DosFileTest, SeekComesBackToAPlaceThatOffsetGave)
{
    std::string text;
    for (int i = 0; i < 40000; ++i)
        text += "renglon " + std::to_string(i) + "\r\n";
    write_file(path("f"), text);
    DosTextReader reader;
    ASSERT_TRUE(reader.open(path("f")));
    std::vector<std::int64_t> starts;
    std::vector<std::string> lines;
    std::string line;
    for (std::int64_t start = reader.offset(); !(line = read_line(reader)).empty(); start = reader.offset()) {
        starts.push_back(start);
        lines.push_back(line);
    }
    ASSERT_EQ(lines.size(), 40000u);
    EXPECT_EQ(starts[1], static_cast<std::int64_t>(std::string("renglon 0\r\n").size()));
    for (std::size_t i : {std::size_t{39999}, std::size_t{0}, std::size_t{20000}, std::size_t{1}}) {
        ASSERT_TRUE(reader.seek(starts[i]));
        EXPECT_EQ(read_line(reader), lines[i]);
        EXPECT_EQ(read_line(reader), i + 1 < lines.size() ? lines[i + 1] : "");
    }
    ASSERT_GT(text.size(), dos_block_size);
    std::int64_t across = 0;  // the line that a block's end cuts
    for (std::int64_t start : starts)
        if (start < static_cast<std::int64_t>(dos_block_size))
            across = start;
    ASSERT_TRUE(reader.seek(across));
    std::size_t at = static_cast<std::size_t>(std::find(starts.begin(), starts.end(), across) - starts.begin());
    EXPECT_EQ(read_line(reader), lines[at]);
}

TEST_F(DosFileTest, PipeIsReadAgainFromAPrivateCopy)
{
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    std::string text;
    for (int i = 0; i < 50000; ++i)
        text += "renglon " + std::to_string(i) + "\r\n";
    std::thread writer([&] {
        std::size_t at = 0;
        while (at < text.size()) {
            ssize_t n = write(fds[1], text.data() + at, text.size() - at);
            if (n <= 0)
                break;
            at += static_cast<std::size_t>(n);
        }
        close(fds[1]);
    });
    DosTextReader reader;
    ASSERT_TRUE(reader.open("/dev/fd/" + std::to_string(fds[0])));
    std::string first = read_all(reader);
    writer.join();
    close(fds[0]);
    ASSERT_TRUE(reader.rewind());
    std::string second = read_all(reader);
    EXPECT_EQ(first.size(), text.size() - 50000);
    EXPECT_EQ(second, first);
}

TEST_F(DosFileTest, DirectoryCannotBeOpened)
{
    DosTextReader reader;
    EXPECT_FALSE(reader.open(directory()));
    EXPECT_FALSE(reader.open(path("missing")));
}

TEST_F(DosFileTest, WritingTurnsLineFeedsIntoCarriageReturnLineFeed)
{
    DosTextWriter writer;
    ASSERT_TRUE(create(writer, "w"));
    writer.write("uno\ndos\n");
    writer.put('\n');
    writer.repeat(' ', 3);
    writer.write_text(std::string("\x00\xFF", 2));
    writer.newlines(2);
    ASSERT_TRUE(writer.close());
    EXPECT_EQ(read_file(path("w")), std::string("uno\r\ndos\r\n\r\n   \x00\xFF\r\n\r\n", 21));
}

TEST_F(DosFileTest, LargeOutputArrivesWhole)
{
    DosTextWriter writer;
    ASSERT_TRUE(create(writer, "w"));
    std::string line(999, 'k');
    for (int i = 0; i < 3000; ++i) {
        writer.write_text(line);
        writer.newline();
    }
    ASSERT_TRUE(writer.close());
    EXPECT_EQ(read_file(path("w")).size(), 3000u * 1001u);
}

TEST_F(DosFileTest, TemporaryDirectoryEndsInSlash)
{
    std::string saved = getenv("TMPDIR") ? getenv("TMPDIR") : "";
    setenv("TMPDIR", "/var/tmp", 1);
    EXPECT_EQ(temporary_directory(), "/var/tmp/");
    unsetenv("TMPDIR");
    EXPECT_EQ(temporary_directory(), "/tmp/");
    if (!saved.empty())
        setenv("TMPDIR", saved.c_str(), 1);
}

}  // namespace
