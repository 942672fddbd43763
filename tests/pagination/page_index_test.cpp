// The page index against the page files: each page recorded where the
// split wrote it, with the lines it holds, for documents of bytes and of
// UTF-8, with form feeds, a short last page, and layouts of other lengths.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "run/page_layout.h"
#include "pagination/split_document.h"
#include "run/page_files.h"
#include "run/run_state.h"
#include "support/run_fixture.h"

namespace {

struct IndexCase {
    const char* what;
    std::string document;
    int page_length;  // of the layout; the text ends 6 lines before it
    std::size_t fronts, backs;
};

// Shown by its name when a case fails.
void PrintTo(const IndexCase& c, std::ostream* out) { *out << c.what; }

class PageIndexOfTheSplit : public RunFixture, public ::testing::WithParamInterface<IndexCase> {};

// Every page starts where the one before ended, holds whole CR LF lines,
// and the last one ends at the end of its file.
void expect_pages_tile(const PageList& pages, const std::string& file, const char* which)
{
    std::int64_t at = 0;
    for (std::size_t page = 0; page < pages.size(); ++page) {
        EXPECT_EQ(pages[page].offset, at) << which << " page " << page + 1;
        int lines = 0;
        for (int line = 0; line < pages[page].lines; ++line) {
            std::size_t end = file.find("\r\n", static_cast<std::size_t>(at));
            ASSERT_NE(end, std::string::npos) << which << " page " << page + 1;
            at = static_cast<std::int64_t>(end + 2);
            ++lines;
        }
        EXPECT_EQ(lines, page_file_page_lines()) << which << " page " << page + 1;
    }
    EXPECT_EQ(at, static_cast<std::int64_t>(file.size())) << which;
}

TEST_P(PageIndexOfTheSplit, RecordsWhereEachPageStarts)
{
    const IndexCase& c = GetParam();
    page_layout.page_length = static_cast<std::int16_t>(c.page_length);
    page_layout.text_end_line = static_cast<std::int16_t>(c.page_length - 6);
    open_document(c.document);
    split_document();
    ASSERT_EQ(page_index.fronts.size(), c.fronts);
    ASSERT_EQ(page_index.backs.size(), c.backs);
    expect_pages_tile(page_index.fronts, read_file(path("bifola.up")), "front");
    expect_pages_tile(page_index.backs, read_file(path("bifola.dwn")), "back");
    std::int64_t lines = 0;
    for (const auto* pages : {&page_index.fronts, &page_index.backs})
        for (const IndexedPage& page : *pages)
            lines += page.lines;
    EXPECT_EQ(lines, counters.lines_written);
}

INSTANTIATE_TEST_SUITE_P(
    Documents, PageIndexOfTheSplit,
    ::testing::Values(IndexCase{"Empty", "", 72, 1, 0}, IndexCase{"OnePage", numbered_lines(10), 72, 1, 0},
                      IndexCase{"ThreeSheetsAndAFront", numbered_lines(400), 72, 4, 3},
                      IndexCase{"ShortPages", numbered_lines(100), 20, 5, 5},
                      IndexCase{"FormFeeds", "a\fb\fc\fd\fe\n", 72, 3, 2},
                      IndexCase{"Utf8", repeat("a\xC3\xB1o \xE2\x82\xAC\n", 300), 72, 3, 2}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
