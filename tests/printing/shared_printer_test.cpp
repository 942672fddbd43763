// A printer shared with other users: which of the jobs the server lists
// went through the printer while the paper was being turned, worked out
// from the fronts' job (whose it is, when it completed); and the print
// stage with a printer in memory that lists such jobs: asked once, after
// the fronts printed and before the backs are sent, the screen up and a
// key awaited, keys typed before it forgotten.
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "pagination/split_document.h"
#include "print_checks.h"
#include "print_server/listed_jobs.h"
#include "printing/shared_printer.h"
#include "program/run_program.h"
#include "support/screen_fixture.h"

namespace {

// The fronts' job: Ana's, printed from second 1000 to second 1010.
const ListedJob fronts{.id = 10, .user = "ana", .printing_since = 1000, .completed_at = 1010};

DestinationJobs listed(std::vector<ListedJob> others)
{
    return {.answer = JobListAnswer::listed, .last = fronts, .others = std::move(others)};
}

struct DecisionCase {
    const char* name;
    DestinationJobs jobs;
    int others;  // the other users' jobs since the fronts
};
void PrintTo(const DecisionCase& c, std::ostream* out) { *out << c.name; }

class SharedPrinterDecision : public testing::TestWithParam<DecisionCase> {};

TEST_P(SharedPrinterDecision, CountsOtherUsersJobsAtThePrinterSinceTheFrontsCompleted)
{
    EXPECT_EQ(jobs_of_others_since_last(GetParam().jobs), GetParam().others);
}

INSTANTIATE_TEST_SUITE_P(
    Jobs, SharedPrinterDecision,
    testing::Values(
        DecisionCase{"None", listed({}), 0},
        DecisionCase{"TheSameUsersJobAfter", listed({{11, "ana", 1011, 1015}}), 0},
        DecisionCase{"AnotherUsersJobAfter", listed({{11, "beto", 1011, 1015}}), 1},
        DecisionCase{"AnotherUsersJobCompletedBefore", listed({{9, "beto", 990, 1009}}), 0},
        // The server's times cannot tell which of the two went first.
        DecisionCase{"AnotherUsersJobCompletedInTheSameSecond", listed({{11, "beto", 1010, 1010}}), 1},
        DecisionCase{"AnotherUsersJobStillPrinting", listed({{11, "beto", 1011, 0}}), 1},
        // Cancelled while it waited, or waiting still: no sheet went out.
        DecisionCase{"AnotherUsersJobsThatNeverReachedThePrinter",
                     listed({{11, "beto", 0, 1012}, {12, "beto", 0, 0}}), 0},
        // A server that keeps other users' names private lists them so.
        DecisionCase{"AJobWhoseOwnerTheServerKeepsPrivate", listed({{11, "unknown", 1011, 1015}}), 1},
        DecisionCase{"SomeOfEach",
                     listed({{7, "beto", 900, 950},
                             {11, "ana", 1011, 1012},
                             {12, "beto", 1012, 1013},
                             {13, "carla", 1013, 0}}),
                     2},
        DecisionCase{"AServerThatCannotSay",
                     {.answer = JobListAnswer::not_said, .last = fronts, .others = {{11, "beto", 1011, 1015}}},
                     0}),
    [](const testing::TestParamInfo<DecisionCase>& info) { return std::string(info.param.name); });

// ---- The print stage ----

class SharedPrinterStage : public PrinterRun {
protected:
    void SetUp() override
    {
        PrinterRun::SetUp();
        open_document(numbered_lines(150));  // two sheets: two fronts, one back
        split_document();
        // A key at the first wait's ready poll and one at its prompt; the
        // second wait's two are typed while the fronts print.
        console_push_keys("ab");
        printer->on_finish = [](const PrintJob& job) {
            if (job.title.ends_with("(faz 1)"))
                console_push_keys("cd");
        };
    }
};

TEST_F(SharedPrinterStage, NoOtherUsersJobsAskedOnceBetweenTheSidesAndNothingShown)
{
    printer->listed_jobs = listed({{11, "ana", 1011, 1012}, {9, "beto", 990, 1000}});
    ScreenImage at_backs{};
    printer->on_write = [&](const PrintJob& job) {
        if (job.title.ends_with("(faz 2)"))
            at_backs = console_screen();
    };
    EXPECT_EQ(run_stage(print_and_finish), 0);
    EXPECT_EQ(out, "Listo jefe!\n");
    ASSERT_EQ(printer->jobs.size(), 2u);
    EXPECT_TRUE(printer->jobs[1].finished);
    EXPECT_EQ(printer->jobs_listed_at, std::vector<std::size_t>{1}) << "once, after the fronts, before the backs";
    EXPECT_NE(compare_screen(load_screen_fixture("printing/fixtures/shared_printer.screen"), at_backs), "");
}

// Without a terminal, a key asked for when none is left throws: the run
// stops on the screen that waits for it.
TEST_F(SharedPrinterStage, OtherUsersJobsShowTheScreenWithTheirCountAndAKeyIsAwaited)
{
    printer->listed_jobs = listed({{11, "beto", 1011, 1012}, {12, "carla", 1012, 0}});
    printer->on_finish = [](const PrintJob& job) {
        if (job.title.ends_with("(faz 1)"))
            console_push_keys("cd typed before the screen");
    };
    EXPECT_THROW(print_and_finish(), std::logic_error) << "a key is awaited";
    ScreenFixture expected = load_screen_fixture("printing/fixtures/shared_printer.screen");
    put_text(expected, 53, 13, "2", 0x0C);
    EXPECT_EQ(compare_screen(expected, console_screen()), "");
    ASSERT_EQ(printer->jobs.size(), 1u) << "the backs wait for the key";
}

}  // namespace
