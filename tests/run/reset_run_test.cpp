// reset_run: everything a run touches back to its start, so that a second
// run in the same process (a test's) begins as the program's first does.
#include <gtest/gtest.h>

#include <fcntl.h>

#include "files/unique_fd.h"
#include "run/page_files.h"
#include "run/page_layout.h"
#include "run/run_state.h"
#include "support/run_fixture.h"

namespace {

class ResetRun : public RunFixture {};

TEST_F(ResetRun, PutsTheLayoutThePageFilesAndTheCountsBack)
{
    page_layout.page_length = 30;
    page_layout.left_margin = 5;
    front_page_file.open(UniqueFd(::open(path("bifola.up").c_str(), O_CREAT | O_WRONLY, 0600)));
    back_page_file.open(UniqueFd(::open(path("bifola.dwn").c_str(), O_CREAT | O_WRONLY, 0600)));
    // Without this check a failed open would let the closed-file expectation after the reset pass
    // with nothing to close.
    ASSERT_TRUE(front_page_file.is_open());
    // The index, the counts and the two pdf kinds get values other than those expected below, so
    // that a reset that skips one of them fails.
    page_index.fronts.push_back({0, 30});
    counters.lines_written = 30;
    counters.back_pages_written = 1;
    counters.lines_printed = 12;
    run_document_kind = DocumentKind::pdf;
    run_setup.format = JobFormat::pdf;

    reset_run();

    // A newly built layout supplies the expected values, so the test follows the defaults of
    // PageLayout when they change.
    const PageLayout start;
    EXPECT_EQ(page_layout.page_length, start.page_length);
    EXPECT_EQ(page_layout.left_margin, start.left_margin);
    EXPECT_FALSE(front_page_file.is_open());
    EXPECT_FALSE(back_page_file.is_open());
    EXPECT_TRUE(page_index.fronts.empty());
    EXPECT_EQ(counters.lines_written, 0);
    EXPECT_EQ(counters.back_pages_written, 0);
    EXPECT_EQ(counters.lines_printed, 0);
    EXPECT_EQ(run_document_kind, DocumentKind::text);
    EXPECT_EQ(run_setup.format, JobFormat::text);
}

}  // namespace
