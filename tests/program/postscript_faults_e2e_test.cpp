// PostScript documents that Ghostscript does not turn into a PDF, in the
// real program: one it rejects (the message gives its reason, status 1,
// nothing printed), and one that never ends, on whose split screen ESC,
// Ctrl-C or SIGTERM ends the run with Ghostscript stopped; either way
// nothing of the conversion stays behind.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <fstream>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "support/cups_server.h"
#include "support/e2e_run.h"
#include "support/poll_until.h"
#include "support/postscript_documents.h"
#include "support/run_fixture.h"
#include "support/terminal_session.h"

namespace {

using namespace std::chrono_literals;

const std::string converting = "Convirtiendo PostScript";

SessionOptions postscript_run(const TempDir& dir, const std::string& document)
{
    SessionOptions options;
    options.arguments = {document};
    options.environment["TMPDIR"] = dir.str();
    return options;
}

void pass_splash(TerminalSession& session)
{
    ASSERT_TRUE(session.wait_for_text("[PRESIONE CUALQUIER TECLA]", step_timeout)) << session.screen_text();
    session.send(" ");
}

std::string process_name(pid_t pid)
{
    std::string name;
    std::getline(std::ifstream("/proc/" + std::to_string(pid) + "/comm"), name);
    return name;
}

TEST(PostScriptFaultsE2E, RejectedDocumentIsNamedWithGhostscriptsReason)
{
    CupsServer server;
    server.make_default(server.driver_queue());
    TempDir dir;
    const std::string document = (dir.path() / "roto.ps").string();
    write_file(document, "%!PS\n/Times-Roman findfont 12 scalefont setfont\n/palabra nodefinida\nshowpage\n");
    TerminalSession session(postscript_run(dir, document));
    pass_splash(session);
    ASSERT_EQ(session.wait_exit(step_timeout), 1) << session.screen_text();
    EXPECT_EQ(session.standard_output(),
              "ERROR: Ghostscript no pudo convertir " + document + " a PDF (Error: /undefined in nodefinida)\n"
              "Listo jefe!\n");
    EXPECT_EQ(folder_names(dir.path()), std::vector<std::string>{"roto.ps"});
    EXPECT_TRUE(server.jobs().empty());
}

struct EndCase {
    const char* name;
    std::string keys;    // typed on the split screen, if any
    int signal_number;   // else sent to the program
    int status;
    std::string output;  // its standard output
};
void PrintTo(const EndCase& c, std::ostream* out) { *out << c.name; }

class EndlessDocumentE2E : public testing::TestWithParam<EndCase> {};

TEST_P(EndlessDocumentE2E, EndsWithGhostscriptStoppedAndNothingLeft)
{
    const EndCase& c = GetParam();
    TempDir dir;
    const std::string document = (dir.path() / "bucle.ps").string();
    write_file(document, "%!PS\n{} loop\n");
    TerminalSession session(postscript_run(dir, document));
    pass_splash(session);
    ASSERT_TRUE(session.wait_for_text(converting, step_timeout)) << session.screen_text();
    std::vector<pid_t> children;
    ASSERT_TRUE(poll_until([&] { return !(children = child_processes(session.pid())).empty(); }, 10s));
    ASSERT_EQ(children.size(), 1u);
    const pid_t ghostscript = children[0];
    EXPECT_EQ(process_name(ghostscript), "gs");
    // Still converting a while later: only the user ends it.
    std::this_thread::sleep_for(500ms);
    ASSERT_TRUE(session.running());
    ASSERT_FALSE(process_gone(ghostscript));

    if (c.signal_number != 0)
        session.signal(c.signal_number);
    else
        session.send(c.keys);
    ASSERT_EQ(session.wait_exit(step_timeout), c.status) << session.screen_text();
    EXPECT_EQ(session.standard_output(), c.output);
    EXPECT_TRUE(poll_until([&] { return process_gone(ghostscript); }, 2s)) << "gs still runs";
    EXPECT_EQ(folder_names(dir.path()), std::vector<std::string>{"bucle.ps"}) << "the converted file stayed";
}

INSTANTIATE_TEST_SUITE_P(Ends, EndlessDocumentE2E,
                         testing::Values(EndCase{"Escape", "\x1b", 0, 0, "ESCAPE\n"},
                                         // The terminal's interrupt reaches the program, not gs.
                                         EndCase{"CtrlC", "\x03", 0, 128 + SIGINT, ""},
                                         EndCase{"Sigterm", "", SIGTERM, 128 + SIGTERM, ""}),
                         [](const testing::TestParamInfo<EndCase>& info) { return info.param.name; });

}  // namespace
