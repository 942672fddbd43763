// DOS text files: what reading drops and where it ends, what writing adds.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <thread>

#include "console/dos_file.h"
#include "support/run_fixture.h"

namespace {

// Collects what get() returns up to dos_eof. The value stays an int until it has been compared, so
// that the end can be told from a 0xFF byte, which is text.
std::string read_all(DosTextReader& reader)
{
    std::string text;
    for (int c; (c = reader.get()) != dos_eof;)
        text += static_cast<char>(c);
    return text;
}

class DosFileTest : public RunFixture {};

TEST_F(DosFileTest, ReadingDropsCarriageReturnsAndEndsAtCtrlZ)
{
    // The literal is split before D because a hex escape takes in every hex digit that follows it.
    write_file(path("f"), "AB\r\nC\x1A" "D");
    DosTextReader reader;
    ASSERT_TRUE(reader.open(path("f")));
    EXPECT_EQ(read_all(reader), "AB\nC");
    EXPECT_EQ(reader.get(), dos_eof);  // and stays at the end
}

TEST_F(DosFileTest, ReadingPassesNulAnd0xFF)
{
    // The length is given because the NUL at the start would otherwise end the string at once.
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
    // An empty run means that a stop comes next, not that the text is over; get() then takes the
    // stop.
    EXPECT_EQ(reader.take_run(100, line_feed), "");
    EXPECT_EQ(reader.get(), '\n');
    EXPECT_EQ(reader.take_run(2, line_feed), "de");
    // The limit of 2 left the f behind. This run ends at the carriage return although the set
    // holds only the line feed.
    EXPECT_EQ(reader.take_run(100, line_feed), "f");
    EXPECT_EQ(reader.get(), 'g');  // the carriage return is dropped
    EXPECT_EQ(reader.take_run(100, line_feed), "h");
    EXPECT_EQ(reader.get(), dos_eof);
    // The end holds for runs too: the ij after Ctrl-Z is never delivered.
    EXPECT_EQ(reader.take_run(100, line_feed), "");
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

TEST_F(DosFileTest, PipeIsReadAgainFromAPrivateCopy)
{
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    std::string text;
    for (int i = 0; i < 50000; ++i)
        text += "renglon " + std::to_string(i) + "\r\n";
    // The text, over 700,000 bytes, is more than a pipe holds by default, so writing it from this
    // thread would block before the reader started.
    std::thread writer([&] {
        std::size_t at = 0;
        while (at < text.size()) {
            ssize_t n = write(fds[1], text.data() + at, text.size() - at);
            if (n <= 0)
                break;
            at += static_cast<std::size_t>(n);
        }
        // The reader sees the end of the pipe only when its write end is closed; without this
        // read_all would wait forever.
        close(fds[1]);
    });
    DosTextReader reader;
    ASSERT_TRUE(reader.open("/dev/fd/" + std::to_string(fds[0])));
    std::string first = read_all(reader);
    writer.join();
    // Closed before the rewind, so the second pass can't depend on this descriptor.
    close(fds[0]);
    ASSERT_TRUE(reader.rewind());
    std::string second = read_all(reader);
    // Each of the 50000 lines loses its carriage return.
    EXPECT_EQ(first.size(), text.size() - 50000);
    EXPECT_EQ(second, first);
}

TEST_F(DosFileTest, DirectoryCannotBeOpened)
{
    DosTextReader reader;
    // Opening a directory read-only succeeds on Linux and only reading it fails, so the reader has
    // to detect this case itself.
    EXPECT_FALSE(reader.open(directory()));
    EXPECT_FALSE(reader.open(path("missing")));
}

TEST_F(DosFileTest, WritingTurnsLineFeedsIntoCarriageReturnLineFeed)
{
    DosTextWriter writer;
    ASSERT_EQ(writer.create_private(path("w")), CreateResult::created);
    writer.write("uno\ndos\n");
    writer.put('\n');
    writer.repeat(' ', 3);
    writer.write_text(std::string("\x00\xFF", 2));
    writer.newlines(2);
    ASSERT_TRUE(writer.close());
    // 21 bytes: 5 for each word with its line end, 2 for put, 3 blanks, 2 raw bytes and 4 for the
    // last two line ends. The length is needed because of the NUL.
    EXPECT_EQ(read_file(path("w")), std::string("uno\r\ndos\r\n\r\n   \x00\xFF\r\n\r\n", 21));
}

TEST_F(DosFileTest, LargeOutputArrivesWhole)
{
    DosTextWriter writer;
    ASSERT_EQ(writer.create_private(path("w")), CreateResult::created);
    std::string line(999, 'k');
    for (int i = 0; i < 3000; ++i) {
        writer.write_text(line);
        writer.newline();
    }
    ASSERT_TRUE(writer.close());
    // Each line is 999 letters and a two-byte line end.
    EXPECT_EQ(read_file(path("w")).size(), 3000u * 1001u);
}

TEST_F(DosFileTest, TemporaryDirectoryEndsInSlash)
{
    // Copied into a string because the setenv below may invalidate the pointer getenv returned.
    std::string saved = getenv("TMPDIR") ? getenv("TMPDIR") : "";
    setenv("TMPDIR", "/var/tmp", 1);
    EXPECT_EQ(temporary_directory(), "/var/tmp/");
    unsetenv("TMPDIR");
    EXPECT_EQ(temporary_directory(), "/tmp/");
    if (!saved.empty())
        setenv("TMPDIR", saved.c_str(), 1);
}

}  // namespace
