// Which destination the real program prints to, on a private print server
// whose own default is its raw queue: the queue that PRINTER, LPDEST or the
// user's default (lpoptions -d) names gets both sides. And a destination
// that cannot be asked what it is gets the text, whose job then reports the
// fault.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "print_session.h"
#include "support/cups_server.h"
#include "support/e2e_run.h"
#include "support/environment_variable.h"
#include "support/pdf_words.h"
#include "support/run_fixture.h"
#include "support/terminal_session.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

enum class Choice { printer_variable, lpdest_variable, user_default };

struct ChoiceCase {
    const char* name;
    Choice choice;
};
void PrintTo(const ChoiceCase& c, std::ostream* out) { *out << c.name; }

class ChosenDestinationE2E : public testing::TestWithParam<ChoiceCase> {};

TEST_P(ChosenDestinationE2E, GetsBothSides)
{
    const ChoiceCase& c = GetParam();
    CupsServer server;
    const std::string chosen = server.driver_queue();
    TempDir dir;
    SessionOptions options = run_options(dir, 150);
    options.environment["PAPERSIZE"] = "a4";
    // The user's own options file, in folders of the test: lpoptions writes
    // root's under CUPS_SERVERROOT, anyone else's under HOME.
    TempDir home;
    TempDir server_root;
    EnvironmentVariable home_variable("HOME", home.str());
    EnvironmentVariable root_variable("CUPS_SERVERROOT", server_root.str());
    switch (c.choice) {
    case Choice::printer_variable:
        options.environment["PRINTER"] = chosen;
        break;
    case Choice::lpdest_variable:
        options.environment["LPDEST"] = chosen;
        break;
    case Choice::user_default: {
        CommandOutput set = run_command({"lpoptions", "-h", server.socket_path(), "-d", chosen});
        ASSERT_EQ(set.status, 0) << set.out;
        ASSERT_TRUE(fs::exists(home.path() / ".cups" / "lpoptions") ||
                    fs::exists(server_root.path() / "lpoptions"))
            << "lpoptions wrote elsewhere";
        break;
    }
    }
    TerminalSession session(options);
    pass_splash_and_layout(session, step_timeout);
    print_both_sides(session);
    ASSERT_EQ(session.wait_exit(step_timeout), 0) << session.standard_output() << session.screen_text();
    EXPECT_EQ(session.standard_output(), "Listo jefe!\n");

    std::vector<std::string> jobs;
    for (const ServerJob& job : server.jobs_on(chosen))
        jobs.push_back(job.title + ": " + job.format);
    EXPECT_EQ(jobs, (std::vector<std::string>{"DOC.TXT (faz 1): application/pdf",
                                              "DOC.TXT (faz 2): application/pdf"}));
    EXPECT_TRUE(server.jobs_on(server.raw_queue()).empty()) << "a side went to the server's default";
}

INSTANTIATE_TEST_SUITE_P(Choices, ChosenDestinationE2E,
                         testing::Values(ChoiceCase{"Printer", Choice::printer_variable},
                                         ChoiceCase{"Lpdest", Choice::lpdest_variable},
                                         ChoiceCase{"LpoptionsDefault", Choice::user_default}),
                         [](const testing::TestParamInfo<ChoiceCase>& info) { return info.param.name; });

// The printer was ready, then the server goes away before the key that
// starts the front side: the queue, which has a driver, cannot be asked
// what it takes, so the side goes as text, and its job fails. PDF would
// have failed before any job for want of a font, which this run lacks.
TEST(PrintDestinationE2E, DestinationThatCannotBeAskedGetsTheText)
{
    CupsServer server;
    server.make_default(server.driver_queue());
    TempDir dir;
    const fs::path fonts = dir.path() / "fonts.conf";
    write_file(fonts.string(), "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n");
    SessionOptions options = run_options(dir, 150);
    options.environment["FONTCONFIG_FILE"] = fonts.string();
    TerminalSession session(options);
    pass_splash_and_layout(session, step_timeout);
    ASSERT_TRUE(wait_for_message(session, prompt)) << session.screen_text();
    server.stop();
    session.send(" ");

    ASSERT_EQ(session.wait_exit(step_timeout), 1) << session.standard_output() << session.screen_text();
    std::string output = session.standard_output();
    EXPECT_EQ(output.rfind("error de impresora", 0), 0u) << output;
    EXPECT_EQ(output.find("DejaVu"), std::string::npos) << "the side was to go as PDF: " << output;
    EXPECT_TRUE(output.ends_with("\nListo jefe!\n")) << output;
    EXPECT_FALSE(fs::exists(dir.front()));
    EXPECT_FALSE(fs::exists(dir.back()));
}

}  // namespace
