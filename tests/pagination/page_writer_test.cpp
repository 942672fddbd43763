// The split of a document into front and back page files.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

#include "run/page_layout.h"
#include "run/page_files.h"
#include "pagination/split_document.h"
#include "run/program_exit.h"
#include "run/run_state.h"
#include "support/run_fixture.h"

namespace {

// Runs the splitter on small documents and checks the two page files it leaves, the run's
// counters, and what happens when a page file cannot be opened or written. A test sets the layout
// if it needs another one, then calls split(), which opens the document, splits it and loads both
// files into front and back; only after that does text_line() have anything to look up. Tests of a
// run that must stop call split_document() themselves, because the exit comes before there are
// page files to load. Parameterised suites derive from this fixture and add one case type each.
class SplitTest : public RunFixture {
protected:
    void split(const std::string& text)
    {
        open_document(text);
        split_document();
        front = dos_lines(read_file(path("bifola.up")));
        back = dos_lines(read_file(path("bifola.dwn")));
    }

    // Text line t (from 0) of page p (from 1) as the default layout puts it.
    std::string text_line(int page, int t) const
    {
        // Odd pages are in the front file and even pages in the back, so pages 1 and 2 are both
        // page 0 of their file, and pages 3 and 4 both page 1.
        const auto& file = page % 2 == 1 ? front : back;
        int page_in_file = (page - 1) / 2;
        return file.at(static_cast<std::size_t>(page_in_file * 72 + 3 + t));
    }

    std::vector<std::string> front, back;
};

// The sizes count whole pages, margins and padding included, so both are multiples of 72;
// lines_written is their sum and back_pages_written is back_lines / 72.
struct DocumentCase {
    const char* what;
    int document_lines;
    std::size_t front_lines;
    std::size_t back_lines;
    std::int64_t lines_written;
    std::int32_t back_pages_written;
};
void PrintTo(const DocumentCase& c, std::ostream* out) { *out << c.what; }

class DefaultLayoutSplit : public SplitTest,
                           public ::testing::WithParamInterface<DocumentCase> {};

TEST_P(DefaultLayoutSplit, FillsWholePagesAndCountsThem)
{
    const DocumentCase& c = GetParam();
    split(numbered_lines(c.document_lines));
    EXPECT_EQ(front.size(), c.front_lines);
    EXPECT_EQ(back.size(), c.back_lines);
    EXPECT_EQ(counters.lines_written, c.lines_written);
    EXPECT_EQ(counters.back_pages_written, c.back_pages_written);
    EXPECT_TRUE(counters.end_of_document);
    // Every document line appears once, in order, 66 to a page.
    for (int i = 1; i <= c.document_lines; ++i) {
        int page = (i - 1) / 66 + 1;
        ASSERT_EQ(text_line(page, (i - 1) % 66), "linea " + std::to_string(i)) << "line " << i;
    }
}

// The page count is document_lines / 66 + 1, rounded down before adding. 400 lines make 7 pages: 4
// front (288 lines) and 3 back (216). A document that ends exactly on a full page still gets a
// blank one after it, so 66 lines make 2 pages, and an empty document makes one.
INSTANTIATE_TEST_SUITE_P(
    Documents, DefaultLayoutSplit,
    ::testing::Values(DocumentCase{"150 lines", 150, 144, 72, 216, 1},
                      DocumentCase{"400 lines", 400, 288, 216, 504, 3},
                      DocumentCase{"empty", 0, 72, 0, 72, 0},
                      DocumentCase{"ends with a front page", 66, 72, 72, 144, 1},
                      DocumentCase{"ends with a back page", 132, 144, 72, 216, 1},
                      // About 470 KB: lines across the blocks of reading and writing.
                      DocumentCase{"larger than a block", 40000, 21888, 21816, 43704, 303}),
    [](const auto& info) { return case_name(info.param.what); });

TEST_F(SplitTest, PageHasMarginsAroundTextBlock)
{
    split(numbered_lines(150));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(front[i], "") << i;
        EXPECT_EQ(front[69 + i], "") << i;
    }
    // Page 3: lines 133 to 150, then text lines with nothing after the margin.
    EXPECT_EQ(text_line(3, 17), "linea 150");
    for (int t = 18; t < 66; ++t)
        EXPECT_EQ(text_line(3, t), "") << t;
}

TEST_F(SplitTest, LineOfExactlyTextColumnsLeavesNextTextLineEmpty)
{
    // The 80th column completes the text line at once, so the line feed that follows ends a
    // second, empty one and B lands on the third.
    split(std::string(80, 'x') + "\nB\n");
    EXPECT_EQ(text_line(1, 0), std::string(80, 'x'));
    EXPECT_EQ(text_line(1, 1), "");
    EXPECT_EQ(text_line(1, 2), "B");
}

TEST_F(SplitTest, LongLineIsCutAtTextColumns)
{
    split(std::string(200, 'y') + "\n");
    EXPECT_EQ(text_line(1, 0), std::string(80, 'y'));
    EXPECT_EQ(text_line(1, 1), std::string(80, 'y'));
    // 200 characters are cut as 80 + 80 + 40; the line feed then ends the short piece and adds no
    // empty line.
    EXPECT_EQ(text_line(1, 2), std::string(40, 'y'));
    EXPECT_EQ(text_line(1, 3), "");
}

TEST_F(SplitTest, FormFeedEndsTheTextBlock)
{
    // The form feed ends the line "ab" as well as the page: the rest of page 1 is padded to 72
    // lines, and "cd" opens the back page without an empty line before it.
    split("uno\nab\fcd\ntres\n");
    EXPECT_EQ(text_line(1, 0), "uno");
    EXPECT_EQ(text_line(1, 1), "ab");
    for (int t = 2; t < 66; ++t)
        EXPECT_EQ(text_line(1, t), "") << t;
    EXPECT_EQ(front.size(), 72u);
    EXPECT_EQ(text_line(2, 0), "cd");
    EXPECT_EQ(text_line(2, 1), "tres");
    EXPECT_EQ(counters.back_pages_written, 1);
}

// The text width is text_end_column - left_margin, and a back page's margin is what the front
// leaves on the right of 80 columns. For 10 and 75 that is 65 columns of text and a back margin of
// 80 - 75 = 5.
struct MarginCase {
    std::int16_t left_margin, text_end_column;
    std::string front_margin, back_margin;
    std::size_t text_columns;
};
void PrintTo(const MarginCase& c, std::ostream* out)
{
    *out << "left margin " << c.left_margin << ", text end column " << c.text_end_column;
}

class MirroredMargins : public SplitTest, public ::testing::WithParamInterface<MarginCase> {};

TEST_P(MirroredMargins, BackPagesMirrorTheFrontMargins)
{
    const MarginCase& c = GetParam();
    // The layout must be set before split(), which pages the document with the values it finds.
    page_layout.left_margin = c.left_margin;
    page_layout.text_end_column = c.text_end_column;
    std::string long_line(100, 'z');
    // The 66 numbered lines fill page 1 exactly, so the long line starts at the top of page 2, the
    // first back page.
    split(numbered_lines(66) + long_line + "\n");
    EXPECT_EQ(text_line(1, 0), c.front_margin + "linea 1");
    EXPECT_EQ(text_line(2, 0), c.back_margin + long_line.substr(0, c.text_columns));
    // The text line after the end of the document holds the margin alone.
    EXPECT_EQ(text_line(2, 3), c.back_margin);
}

INSTANTIATE_TEST_SUITE_P(Layouts, MirroredMargins,
                         ::testing::Values(MarginCase{10, 70, std::string(10, ' '),
                                                      std::string(10, ' '), 60},
                                           MarginCase{10, 75, std::string(10, ' '),
                                                      std::string(5, ' '), 65},
                                           MarginCase{0, 80, "", "", 80}),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in a test
                             // name, so the numbers are joined with underscores.
                             return "left_" + std::to_string(info.param.left_margin) + "_end_" +
                                    std::to_string(info.param.text_end_column);
                         });

TEST_F(SplitTest, EveryByteButCarriageReturnPassesUnchanged)
{
    // The length is given because the literal holds a zero byte, where a plain C string would end.
    // Of its 7 bytes, 5 are expected back: the carriage return is dropped and the line feed ends
    // the line.
    std::string text = std::string("a\xFF\x00\tb\r\n", 7) + "\xFF\n";
    split(text);
    EXPECT_EQ(text_line(1, 0), std::string("a\xFF\x00\tb", 5));
    EXPECT_EQ(text_line(1, 1), "\xFF");
}

TEST_F(SplitTest, CtrlZEndsTheDocument)
{
    // The literal is in two pieces because a hex escape takes as many hex digits as follow, and
    // the "de" of "despues" would be read as part of it.
    split("antes\n\x1A" "despues\n");
    EXPECT_EQ(text_line(1, 0), "antes");
    EXPECT_EQ(text_line(1, 1), "");
    EXPECT_EQ(back.size(), 0u);
}

TEST_F(SplitTest, PageFilesUseCarriageReturnLineFeed)
{
    split("a\nb\n");
    std::string bytes = read_file(path("bifola.up"));
    // Nine bytes: three empty margin lines of 2 bytes each, then "a" with its own line end.
    EXPECT_EQ(bytes.substr(0, 9), "\r\n\r\n\r\na\r\n");
    EXPECT_EQ(bytes.find("\n\n"), std::string::npos);
}

TEST_F(SplitTest, PageFilesAreReadableByTheUserAlone)
{
    split("a\n");
    struct stat info {};
    ASSERT_EQ(stat(path("bifola.up").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(SplitTest, OldPageFileOfOursIsEmptiedAndReused)
{
    write_file(path("bifola.up"), std::string(100000, 'q'));
    split("a\n");
    EXPECT_EQ(front.size(), 72u);
    ASSERT_FALSE(run_files().empty());
    // The reused file is recorded as created by this run, just like a new one.
    EXPECT_TRUE(run_files().front().created);
}

// A page file that is not plainly ours is refused and left as it is.
class RefusedPageFile : public SplitTest,
                        public ::testing::WithParamInterface<const char*> {};

TEST_P(RefusedPageFile, IsLeftAloneAndTheRunFails)
{
    std::string kind = GetParam();
    std::string target = path("precious");
    write_file(target, "do not touch");
    // The hard link stands in for the back page file and the other kinds for the front one, so
    // refusal is tested on both names.
    std::string page = path(std::string("bifola.") + (kind == "hard link" ? "dwn" : "up"));
    if (kind == "symbolic link")
        ASSERT_EQ(symlink(target.c_str(), page.c_str()), 0);
    else if (kind == "hard link")
        ASSERT_EQ(link(target.c_str(), page.c_str()), 0);
    else
        ASSERT_EQ(mkfifo(page.c_str(), 0600), 0);

    open_document("texto\n");
    testing::internal::CaptureStdout();
    try {
        split_document();
        FAIL() << "the split went on";
    } catch (const ProgramExit& exit) {
        EXPECT_EQ(exit.status, 1);
    }
    std::string out = testing::internal::GetCapturedStdout();
    std::string which = kind == "hard link" ? "bifola.dwn" : "bifola.up";
    // Position 0 means the refusal is the first thing printed; for the hard link this also shows
    // that the front file raised no complaint before it.
    EXPECT_EQ(out.find("no puedo habrir " + which + "\n"), 0u) << out;
    EXPECT_NE(out.find("error al borrar\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Listo jefe!\n"), std::string::npos) << out;
    // Neither the link's target nor the entry under the page file's name may change: the run must
    // not write through it, nor remove it on the way out.
    EXPECT_EQ(read_file(target), "do not touch");
    EXPECT_TRUE(file_exists(page));
}

INSTANTIATE_TEST_SUITE_P(Kinds, RefusedPageFile,
                         ::testing::Values("symbolic link", "hard link", "fifo"),
                         [](const auto& info) {
                             std::string name = info.param;
                             for (char& ch : name)
                                 if (ch == ' ')
                                     ch = '_';
                             return name;
                         });

TEST_F(SplitTest, PageFileThatCannotBeWrittenInFullEndsTheRun)
{
    open_document(numbered_lines(100000));
    struct sigaction ignore {}, previous {};
    // By default SIGXFSZ kills a process that writes past its file size limit. Ignored, it lets
    // the write fail with an error that the program can report.
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &previous);
    rlimit old_limit {};
    getrlimit(RLIMIT_FSIZE, &old_limit);
    rlimit small = old_limit;
    // Only the soft limit goes down, since an unprivileged process may raise it again up to the
    // hard one. The document is prepared before this, and its text of over 1 MB needs more than
    // 300000 bytes in each page file.
    small.rlim_cur = 300000;
    setrlimit(RLIMIT_FSIZE, &small);
    const StageExit end = run_to_exit(split_document);
    // The limit goes back before the signal's old handling does, so no write can meet the small
    // limit with the deadly default in place. Both are restored before the checks, so that a
    // failed one leaves nothing changed for later tests.
    setrlimit(RLIMIT_FSIZE, &old_limit);
    sigaction(SIGXFSZ, &previous, nullptr);

    EXPECT_EQ(end.status, 1);
    // Both page files grow together, so either may reach the limit first.
    EXPECT_TRUE(end.out.starts_with("error al escribir bifola.up (") ||
                end.out.starts_with("error al escribir bifola.dwn (")) << end.out;
    EXPECT_NE(end.out.find("Listo jefe!"), std::string::npos);
    // After a failed write the run removes both page files, including the one that had not reached
    // the limit.
    EXPECT_FALSE(file_exists(path("bifola.up")));
    EXPECT_FALSE(file_exists(path("bifola.dwn")));
}

}  // namespace
