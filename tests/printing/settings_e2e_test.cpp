// The settings file in the real program, printing a document to the raw
// queue of a private print server: the paper path remembered for the
// queue is the one printed with unless an option says otherwise, and a
// damaged file is named with its line after the run, the defaults used
// and the file left as it was.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "print_session.h"
#include "support/cups_server.h"
#include "support/e2e_run.h"
#include "support/run_fixture.h"

namespace {

namespace fs = std::filesystem;

constexpr int page_lines = 72;

struct SettingsRun {
    std::string output;
    std::vector<std::string> sides;
};

// A document of 150 lines (two fronts, one back) printed through both
// sides, with this settings file (for the raw queue: "QUEUE" in it is the
// queue's name) and these flags.
SettingsRun print_with(const std::string& settings, const std::vector<std::string>& flags, std::string* file = nullptr)
{
    CupsServer server;
    TempDir dir;
    SessionOptions options = run_options(dir, 150);
    options.arguments.insert(options.arguments.end(), flags.begin(), flags.end());
    const fs::path path = settings_file(dir);
    const std::string text = with_queue(settings, server.raw_queue());
    write_settings(options, dir, text);
    struct stat before {};
    ::stat(path.c_str(), &before);
    TerminalSession session(options);
    pass_splash_and_layout(session, step_timeout);
    print_both_sides(session);
    EXPECT_EQ(session.wait_exit(step_timeout), 0) << session.standard_output() << session.screen_text();
    EXPECT_TRUE(server.wait_for_jobs(2, step_timeout)) << server.log();

    EXPECT_EQ(file_text(path), text) << "the file is left as it was";
    struct stat after {};
    ::stat(path.c_str(), &after);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    if (file)
        *file = path.string();
    return {session.standard_output(), server.received()};
}

// The backs went last to first: behind a blank page, for the front that has none.
bool reversed(const SettingsRun& run)
{
    EXPECT_EQ(run.sides.size(), 2u);
    return run.sides.size() == 2 && run.sides[1].starts_with(std::string(page_lines, '\n'));
}

struct OptionCase {
    const char* name;
    std::string settings;
    std::vector<std::string> flags;
    bool reversed;
};
void PrintTo(const OptionCase& c, std::ostream* out) { *out << c.name; }

class SettingsE2E : public testing::TestWithParam<OptionCase> {};

TEST_P(SettingsE2E, RememberedPathIsUsedUnlessAnOptionSaysOtherwise)
{
    const OptionCase& c = GetParam();
    SettingsRun run = print_with(c.settings, c.flags);
    EXPECT_EQ(run.output, "Listo jefe!\n");
    EXPECT_EQ(reversed(run), c.reversed);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, SettingsE2E,
    testing::Values(OptionCase{"Remembered", "[QUEUE]\nreverse-backs = yes\n", {}, true},
                    OptionCase{"ForAnotherQueue", "[otra]\nreverse-backs = yes\n", {}, false},
                    OptionCase{"OptionSaysNo", "[QUEUE]\nreverse-backs = yes\n", {"--no-reverse-backs"}, false},
                    OptionCase{"OptionSaysYes", "[QUEUE]\nreverse-backs = no\n", {"--reverse-backs"}, true},
                    OptionCase{"TurnNotRemembered", "[QUEUE]\nrotate-backs = yes\n", {"--no-rotate-backs"}, false}),
    [](const testing::TestParamInfo<OptionCase>& info) { return info.param.name; });

TEST(SettingsE2E, DamagedFileIsNamedWithItsLineAfterTheRunAndTheDefaultsUsed)
{
    std::string file;
    SettingsRun run = print_with("# mi cola\n[QUEUE]\nreverse-backs = yes\nrotate-backs: no\n", {}, &file);
    EXPECT_EQ(run.output, "AVISO: " + file +
                              ", linea 4: no es [impresora], clave = valor ni comentario; por esta vez no se usa\n"
                              "Listo jefe!\n");
    EXPECT_FALSE(reversed(run));
}

}  // namespace
