// Programs run as child processes: found along PATH as a shell finds them,
// their standard error and their end as they give them, the environment
// with the settings in place of the variables they name, and a child that
// ignores SIGTERM stopped all the same.
#include "process/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/environment_variable.h"
#include "support/run_fixture.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Runs sh -c script to its end (or for at most 10 s): the child's end.
ChildProcess& run_shell(ChildProcess& child, const std::string& script, const std::vector<std::string>& settings = {})
{
    // One descriptor open for reading and writing can serve as both ends handed to start(), so a
    // script neither waits for input nor mixes its output with the errors under test.
    UniqueFd nothing(::open("/dev/null", O_RDWR | O_CLOEXEC));
    ChildStart started = child.start("/bin/sh", {"sh", "-c", script}, settings, nothing.get(), nothing.get());
    EXPECT_TRUE(started.started) << started.error;
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    // The deadline is checked between waits of at most 50 ms; a script still going after 10 s
    // leaves the loop and fails the running() check below.
    while (!child.wait(50ms) && std::chrono::steady_clock::now() < deadline) {
    }
    EXPECT_FALSE(child.running());
    return child;
}

TEST(ChildProcess, KeepsItsStandardErrorAndItsExitStatus)
{
    ChildProcess child;
    // "nada" goes to standard output, so its absence below shows that only standard error is kept.
    // The sleep outlasts a 50 ms wait, so the two lines arrive apart and must be joined in order.
    run_shell(child, "echo uno >&2; sleep 0.2; echo dos >&2; echo nada; exit 3");
    EXPECT_EQ(child.errors(), "uno\ndos\n");
    EXPECT_EQ(child.end().status, 3);
    EXPECT_EQ(child.end().signal_number, 0);
    EXPECT_FALSE(child.end().ok());
}

TEST(ChildProcess, SettingsReplaceTheVariablesTheyName)
{
    EnvironmentVariable tmpdir("TMPDIR", "/ninguna/");
    EnvironmentVariable kept("BIFOLA_TEST_KEPT", "si");
    ChildProcess child;
    // The count of 1 proves the setting took the place of the inherited TMPDIR rather than
    // standing beside it; the second line shows its new value and that an unnamed variable still
    // gets through.
    run_shell(child, "env | grep -c '^TMPDIR=' >&2; echo \"$TMPDIR $BIFOLA_TEST_KEPT\" >&2", {"TMPDIR=/carpeta/"});
    EXPECT_EQ(child.errors(), "1\n/carpeta/ si\n");
    EXPECT_TRUE(child.end().ok());
}

TEST(ChildProcess, StopKillsAChildThatIgnoresSigterm)
{
    ChildProcess child;
    UniqueFd nothing(::open("/dev/null", O_RDWR | O_CLOEXEC));
    ASSERT_TRUE(child.start("/bin/sh", {"sh", "-c", "trap '' TERM; echo listo >&2; while :; do sleep 0.05; done"}, {},
                            nothing.get(), nothing.get())
                    .started);
    const pid_t pid = child.pid();
    // "listo" is printed after the trap is set, so once it is read SIGTERM is sure to be ignored.
    // Stopping earlier could end the shell before its trap and test nothing.
    while (child.errors().empty() && !child.wait(50ms)) {
    }
    ASSERT_EQ(child.errors(), "listo\n");
    const auto start = std::chrono::steady_clock::now();
    child.stop(300ms);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 300ms) << "SIGTERM alone ended it";
    EXPECT_FALSE(child.running());
    EXPECT_EQ(child.end().signal_number, SIGKILL);
    // Signal 0 sends nothing and only asks whether the process exists. A zombie still counts as
    // existing, so failure here means the child was waited for.
    EXPECT_NE(::kill(pid, 0), 0) << "not reaped";
}

TEST(ChildProcess, IsInAProcessGroupOfItsOwn)
{
    ChildProcess child;
    // The fifth field of /proc/PID/stat: the process group.
    run_shell(child, "cut -d' ' -f5 /proc/$$/stat >&2");
    // std::stol throws on empty text, so this must come first.
    ASSERT_FALSE(child.errors().empty());
    EXPECT_NE(std::stol(child.errors()), static_cast<long>(::getpgrp())) << child.errors();
}

struct FindCase {
    const char* name;
    std::string path;     // PATH, "@" standing for the test's folder
    std::string program;  // looked for
    std::string found;    // "@" again; empty: not found
};
void PrintTo(const FindCase& c, std::ostream* out) { *out << c.name; }

class FindProgram : public RunFixture, public testing::WithParamInterface<FindCase> {};

std::string with_folder(std::string text, const std::string& folder)
{
    // The search resumes after the inserted folder, so an "@" in the folder's own name is not
    // expanded again. With folder /tmp/x, "/nonexistent:@/bin" becomes "/nonexistent:/tmp/x/bin";
    // empty text stays empty.
    for (std::size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at + folder.size()))
        text.replace(at, 1, folder);
    return text;
}

TEST_P(FindProgram, LooksAlongPathForAnExecutableFile)
{
    const FindCase& c = GetParam();
    // Without the closing slash, "@/bin/prog" expands with a single slash, which matters because
    // the paths are compared as exact text.
    const std::string folder = directory().substr(0, directory().size() - 1);
    fs::create_directories(folder + "/bin");
    write_file(folder + "/bin/prog", "#!/bin/sh\n");
    ::chmod((folder + "/bin/prog").c_str(), 0755);
    write_file(folder + "/bin/datos", "no es un programa\n");
    // A folder normally has execute bits too, so a permission check alone would take it for a
    // program.
    fs::create_directories(folder + "/bin/carpeta");
    EnvironmentVariable path("PATH", with_folder(c.path, folder));
    EXPECT_EQ(find_program(with_folder(c.program, folder)), with_folder(c.found, folder));
}

// The last case keeps PATH useless on purpose: a name with a slash must be found without searching
// it.
INSTANTIATE_TEST_SUITE_P(
    Cases, FindProgram,
    testing::Values(FindCase{"InALaterFolder", "/nonexistent:@/bin", "prog", "@/bin/prog"},
                    FindCase{"NotExecutable", "@/bin", "datos", ""},
                    FindCase{"AFolder", "@/bin", "carpeta", ""},
                    FindCase{"NotOnPath", "/nonexistent", "prog", ""},
                    FindCase{"WithASlashAsItIs", "/nonexistent", "@/bin/prog", "@/bin/prog"}),
    [](const testing::TestParamInfo<FindCase>& info) { return info.param.name; });

}  // namespace
