// A printer shared with other users, end to end: the real program prints
// to a driverless queue of a private print server, in front of the print
// server's own IPP Everywhere printer, and while its fronts are being
// turned over another job is sent to the same queue with lp. Another
// user's job (lp -U) brings up the shared-printer screen before the backs
// are sent, which waits for a key; ESC there ends the run as at the
// printer wait. No other job, or one of the run's own user, and the backs
// follow the turn-over as always.
#include <cups/cups.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "print_checks.h"
#include "print_session.h"
#include "support/driverless_stack.h"
#include "support/screen_wait.h"

namespace {

// Two sheets: two fronts, one back.
constexpr int document_lines = 150;
// A word of the screen's first line of text, and where it stands.
const std::string screen_word = "IMPRIMIO";
constexpr int screen_word_column = 19;
constexpr int screen_word_row = 11;

ScreenFixture shared_screen(const std::string& count)
{
    ScreenFixture screen = load_screen_fixture("printing/fixtures/shared_printer.screen");
    put_text(screen, 53, 13, count, light_red);
    return screen;
}

class SharedPrinterE2E : public testing::Test {
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_PRIVATE_NAMESPACES();
        stack.emplace();
    }

    // Starts the run and takes it to the turn-over's prompt, the fronts
    // printed; false (the failure added) if it never gets there.
    bool to_turn_over_prompt()
    {
        session.emplace(run_options(dir, document_lines));
        pass_splash_and_layout(*session, step_timeout);
        TerminalSession& run = *session;
        bool there = wait_for_message(run, prompt);
        if (there) {
            run.send(" ");
            there = run.wait_for_text("PREPARE LA IMPRESORA", step_timeout) && wait_for_message(run, prompt) &&
                    stack->printer.wait_for_jobs(1, step_timeout);
        }
        EXPECT_TRUE(there) << run.screen_text() << stack->printer.log();
        return there;
    }

    // The job names the printer got, in order.
    std::vector<std::string> printed() const
    {
        std::vector<std::string> names;
        for (const PrinterJob& job : stack->printer.jobs())
            names.push_back(job.attribute("job-name"));
        return names;
    }

    std::optional<DriverlessStack> stack;
    TempDir dir;
    std::optional<TerminalSession> session;
};

TEST_F(SharedPrinterE2E, AnotherUsersJobDuringTheTurnOverIsShownAndAKeySendsTheBacks)
{
    ASSERT_TRUE(to_turn_over_prompt());
    TerminalSession& run = *session;
    stack->server.print_as_user("otheruser", stack->queue.name());
    run.send(" ");

    const ScreenFixture expected = shared_screen("1");
    ASSERT_EQ(compare_screen(expected, screen_once_matching(run, expected, step_timeout)), "");
    ASSERT_TRUE(still_waits_on(run, expected, step_timeout)) << run.screen_text();
    EXPECT_EQ(printed(), (std::vector<std::string>{"DOC.TXT (faz 1)", "otheruser"}))
        << "the backs wait for the key";

    run.send(" ");
    ASSERT_TRUE(wait_for_side(run, '2')) << run.screen_text();
    ASSERT_EQ(run.wait_exit(step_timeout), 0) << run.standard_output() << run.screen_text();
    EXPECT_EQ(run.standard_output(), "Listo jefe!\n");
    ASSERT_TRUE(stack->printer.wait_for_jobs(3, step_timeout)) << stack->printer.log() << stack->server.log();
    EXPECT_EQ(printed(), (std::vector<std::string>{"DOC.TXT (faz 1)", "otheruser", "DOC.TXT (faz 2)"}));
    EXPECT_EQ(stack->printer.jobs()[1].attribute("job-originating-user-name"), "otheruser");
}

TEST_F(SharedPrinterE2E, EscOnTheScreenEndsTheRunAsAtThePrinterWait)
{
    ASSERT_TRUE(to_turn_over_prompt());
    TerminalSession& run = *session;
    stack->server.print_as_user("otheruser", stack->queue.name());
    stack->server.print_as_user("thirduser", stack->queue.name());
    run.send(" ");

    const ScreenFixture expected = shared_screen("2");
    ASSERT_EQ(compare_screen(expected, screen_once_matching(run, expected, step_timeout)), "");
    run.send(escape);
    ASSERT_EQ(run.wait_exit(step_timeout), 0) << run.standard_output() << run.screen_text();
    EXPECT_EQ(run.standard_output(), "ESCAPE\n");
    // ESC keeps the page files, and the backs were never sent.
    EXPECT_TRUE(std::filesystem::exists(dir.front()));
    EXPECT_TRUE(std::filesystem::exists(dir.back()));
    for (const ServerJob& job : stack->server.jobs_on(stack->queue.name()))
        EXPECT_NE(job.title, "DOC.TXT (faz 2)");
}

// Another job during the turn-over, sent by lp as the user who runs the
// program, or none at all: the backs follow the prompt's key at once.
struct QuietCase {
    const char* name;
    bool own_job;
};
void PrintTo(const QuietCase& c, std::ostream* out) { *out << c.name; }

class SharedPrinterQuiet : public SharedPrinterE2E, public testing::WithParamInterface<QuietCase> {};

TEST_P(SharedPrinterQuiet, BacksFollowTheTurnOverWithNoSharedPrinterScreen)
{
    ASSERT_TRUE(to_turn_over_prompt());
    TerminalSession& run = *session;
    std::vector<std::string> expected = {"DOC.TXT (faz 1)"};
    if (GetParam().own_job) {
        const int id = stack->server.print_as_user(cupsUser(), stack->queue.name());
        expected.push_back(cupsUser());
        for (const ServerJob& job : stack->server.jobs_on(stack->queue.name())) {
            if (job.id == id) {
                EXPECT_EQ(job.user, cupsUser()) << "the job is the run's own user's";
            }
        }
    }
    expected.push_back("DOC.TXT (faz 2)");
    run.send(" ");
    ASSERT_TRUE(wait_for_side(run, '2')) << run.screen_text();
    ASSERT_EQ(run.wait_exit(step_timeout), 0) << run.standard_output() << run.screen_text();
    EXPECT_EQ(run.standard_output(), "Listo jefe!\n");
    const ScreenImage shown = last_screen_showing(run, dir, screen_word, screen_word_column, screen_word_row);
    EXPECT_NE(cells_text(shown, screen_word_column, screen_word_row, 8), screen_word)
        << "no shared-printer screen";
    ASSERT_TRUE(stack->printer.wait_for_jobs(expected.size(), step_timeout)) << stack->printer.log();
    EXPECT_EQ(printed(), expected);
}

INSTANTIATE_TEST_SUITE_P(Turn, SharedPrinterQuiet,
                         testing::Values(QuietCase{"NoOtherJob", false}, QuietCase{"AJobOfTheSameUser", true}),
                         [](const testing::TestParamInfo<QuietCase>& info) { return info.param.name; });

}  // namespace
