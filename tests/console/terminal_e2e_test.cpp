// The terminal the program needs, in the real program: none at all (cron,
// ssh without a terminal), or one whose TERM is missing, unknown or cannot
// place the cursor, ends the run with a message naming the problem and
// status 1, before anything is drawn or any page file made. Standard input
// and output need not be the terminal: it is the controlling one.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "support/e2e_run.h"
#include "support/terminal_session.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;


SessionOptions run_options(const TempDir& dir)
{
    SessionOptions options;
    options.arguments = {write_document(dir, 10)};
    options.environment["TMPDIR"] = dir.str();
    options.working_directory = dir.str();
    return options;
}

TEST(TerminalE2E, NoTerminalAtAllIsReported)
{
    TempDir dir;
    PlainRun run = run_plain({write_document(dir, 10)}, {{"TMPDIR", dir.str()}});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(run.errors,
              "bifola: no se puede abrir la terminal (/dev/tty: No such device or address); "
              "ejecute bifola desde una terminal\n");
    EXPECT_FALSE(fs::exists(dir.front()));
    EXPECT_FALSE(fs::exists(dir.back()));
}

struct TerminalType {
    const char* name;
    const char* term;  // nullptr: TERM not set
};
void PrintTo(const TerminalType& c, std::ostream* out) { *out << c.name; }

class UnusableTerminalTypeE2E : public testing::TestWithParam<TerminalType> {};

TEST_P(UnusableTerminalTypeE2E, IsReportedAndTheTerminalLeftAsItWas)
{
    const TerminalType& c = GetParam();
    TempDir dir;
    SessionOptions options = run_options(dir);
    // Run from a shell that says whether the terminal's modes came back.
    std::vector<std::string> command{BIFOLA_BINARY};
    if (c.term)
        options.environment["TERM"] = c.term;
    else
        command = {"/usr/bin/env", "-u", "TERM", BIFOLA_BINARY};
    command.insert(command.begin(), {"-c", "modes=$(stty -g); \"$@\"; status=$?; "
                                           "[ \"$(stty -g)\" = \"$modes\" ] && echo modes kept; exit $status",
                                     "sh"});
    options.arguments.insert(options.arguments.begin(), command.begin(), command.end());
    options.program = "/bin/sh";
    TerminalSession session(options);
    ASSERT_EQ(session.wait_exit(step_timeout), 1) << session.screen_text();
    EXPECT_EQ(session.standard_error(), std::string("bifola: no se puede usar la terminal de tipo \"") +
                                            (c.term ? c.term : "") + "\" (revise TERM)\n");
    EXPECT_EQ(session.standard_output(), "modes kept\n");
    EXPECT_EQ(session.terminal_output().find("\x1b"), std::string::npos)
        << "the terminal was written to: " << session.terminal_output();
    EXPECT_FALSE(fs::exists(dir.front()));
    EXPECT_FALSE(fs::exists(dir.back()));
}

INSTANTIATE_TEST_SUITE_P(Types, UnusableTerminalTypeE2E,
                         testing::Values(TerminalType{"Unset", nullptr}, TerminalType{"Empty", ""},
                                         TerminalType{"Unknown", "no-such-terminal"},
                                         TerminalType{"Dumb", "dumb"}),
                         [](const testing::TestParamInfo<TerminalType>& info) { return info.param.name; });

// Input from /dev/null and messages to a pipe, as a shell runs `bifola doc
// </dev/null >log`: the screens and the keys still go through the terminal.
TEST(TerminalE2E, StandardInputAndOutputNeedNotBeTheTerminal)
{
    TempDir dir;
    SessionOptions options = run_options(dir);
    // The shell keeps the terminal open, as a person's shell does.
    options.arguments.insert(options.arguments.begin(), {"-c", "\"$0\" \"$@\" </dev/null", BIFOLA_BINARY});
    options.program = "/bin/sh";
    TerminalSession session(options);
    ASSERT_TRUE(session.wait_for_text("[PRESIONE CUALQUIER TECLA]", step_timeout)) << session.screen_text();
    session.send(" ");
    ASSERT_TRUE(session.wait_for_text("Ancho de pagina", step_timeout)) << session.screen_text();
    session.send("Q");
    EXPECT_EQ(session.wait_exit(step_timeout), 0) << session.standard_error();
    EXPECT_EQ(session.standard_output(), "EXITING BIFOLA\n");
    expect_terminal_restored(session);
}

}  // namespace
