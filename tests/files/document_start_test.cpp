// The document's first bytes as they stand, for telling its kind, and the
// whole document as a file that can be read from any place, for qpdf:
// from a file and from a pipe, without changing what reading the text
// then gives.
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "files/dos_file.h"
#include "support/run_fixture.h"

namespace {

using namespace std::string_literals;

std::string read_all(DosTextReader& reader)
{
    std::string text;
    for (int c; (c = reader.get()) != dos_eof;)
        text += static_cast<char>(c);
    return text;
}

std::string read_descriptor(int fd)
{
    std::string bytes;
    char buffer[4096];
    if (::lseek(fd, 0, SEEK_SET) != 0)
        return "not seekable";
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, static_cast<std::size_t>(n));
    return bytes;
}

// A pipe that a thread fills in pieces of size bytes, each once the one
// before has been read, so every read of the pipe gives one piece at most;
// the reader's path. A reader that stops reading leaves the thread
// waiting until it is gone (or a deadline passes).
class PipeWriter {
public:
    PipeWriter(std::string bytes, std::size_t size) : bytes_(std::move(bytes))
    {
        EXPECT_EQ(::pipe(fds_), 0);
        thread_ = std::thread([this, size] {
            for (std::size_t at = 0; at < bytes_.size() && drained(); at += size)
                if (::write(fds_[1], bytes_.data() + at, std::min(size, bytes_.size() - at)) <= 0)
                    break;
            ::close(fds_[1]);
        });
    }
    ~PipeWriter()
    {
        gone_ = true;
        thread_.join();
        ::close(fds_[0]);
    }
    std::string path() const { return "/dev/fd/" + std::to_string(fds_[0]); }

private:
    // True once the pipe is empty; false when the reader is gone first.
    bool drained() const
    {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (int waiting = 1; !gone_ && std::chrono::steady_clock::now() < deadline; std::this_thread::yield())
            if (::ioctl(fds_[0], FIONREAD, &waiting) != 0 || waiting == 0)
                return true;
        return false;
    }

    std::string bytes_;
    int fds_[2] = {-1, -1};
    std::atomic<bool> gone_ = false;
    std::thread thread_;
};

class DocumentStartTest : public RunFixture {};

// Carriage returns and a Ctrl-Z are bytes like any other there; the text
// is then read from its first byte as ever.
TEST_F(DocumentStartTest, FirstBytesAreTheFilesOwnAndTheTextReadsAsEver)
{
    const std::string bytes = "%PDF-1.4\r\n%\x1A\xE2\r\nresto\r\n" + std::string(3000, 'z');
    write_file(path("doc"), bytes);
    DosTextReader reader;
    ASSERT_TRUE(reader.open(path("doc")));
    EXPECT_EQ(reader.first_bytes(1024), bytes.substr(0, 1024));
    EXPECT_EQ(read_all(reader), "%PDF-1.4\n%");
}

TEST_F(DocumentStartTest, ShortFileGivesWhatItHolds)
{
    write_file(path("doc"), "ab\r\n");
    DosTextReader reader;
    ASSERT_TRUE(reader.open(path("doc")));
    EXPECT_EQ(reader.first_bytes(1024), "ab\r\n");
    EXPECT_EQ(read_all(reader), "ab\n");
    write_file(path("empty"), "");
    ASSERT_TRUE(reader.open(path("empty")));
    EXPECT_EQ(reader.first_bytes(1024), "");
    EXPECT_EQ(reader.get(), dos_eof);
}

// A pipe gives its bytes a few at a time: the first 1024 are gathered,
// and the text read after them, and again after a rewind, is whole.
TEST_F(DocumentStartTest, PipeWrittenInPiecesGivesItsFirstBytesAndAllItsText)
{
    std::string text;
    for (int i = 0; i < 20000; ++i)
        text += "renglon " + std::to_string(i) + "\r\n";
    PipeWriter pipe(text, 100);
    DosTextReader reader;
    ASSERT_TRUE(reader.open(pipe.path()));
    EXPECT_EQ(reader.first_bytes(1024), text.substr(0, 1024));
    std::string read = read_all(reader);
    EXPECT_EQ(read.size(), text.size() - 20000);
    ASSERT_TRUE(reader.rewind());
    EXPECT_EQ(read_all(reader), read);
}

// The whole document, a Ctrl-Z and what follows it included, from a
// descriptor of its own that can be sought: of the file itself, or of a
// pipe's private copy once the rest has been read.
TEST_F(DocumentStartTest, WholeFileHoldsEveryByteOfAFileOrAPipe)
{
    std::string bytes = "%PDF-1.4\r\n"s + std::string(200000, '\x1A') + "stream\0\xFF endstream\r\n%%EOF"s;
    write_file(path("doc"), bytes);
    {
        DosTextReader reader;
        ASSERT_TRUE(reader.open(path("doc")));
        reader.first_bytes(1024);
        UniqueFd whole = reader.whole_file();
        ASSERT_TRUE(whole.valid());
        EXPECT_TRUE(read_descriptor(whole.get()) == bytes);
    }
    {
        PipeWriter pipe(bytes, 777);
        DosTextReader reader;
        ASSERT_TRUE(reader.open(pipe.path()));
        EXPECT_EQ(reader.first_bytes(1024), bytes.substr(0, 1024));
        UniqueFd whole = reader.whole_file();
        ASSERT_TRUE(whole.valid());
        EXPECT_TRUE(read_descriptor(whole.get()) == bytes) << "a pipe's copy is short";
    }
}

}  // namespace
