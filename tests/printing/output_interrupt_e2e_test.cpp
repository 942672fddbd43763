// Ctrl-C and SIGHUP while --output writes its file, in the real program.
// The program is held in a read of the front page file half-way through
// the drawing, with part of the PDF in its temporary file, and the signal
// comes while it waits there: the run ends by the signal with no partial
// file, the older file as it was, no temporary file and no page file left,
// and the terminal given back.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "print_session.h"
#include "support/e2e_run.h"
#include "support/read_faults.h"
#include "support/run_fixture.h"
#include "support/terminal_session.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const std::string older_file = "%PDF-1.4 an older file\n";

struct Interruption {
    const char* name;
    int signal_number;
    const char* typed;  // on the terminal; none: the signal is sent
};
void PrintTo(const Interruption& c, std::ostream* out) { *out << c.name; }

class InterruptedOutputE2E : public testing::TestWithParam<Interruption> {};

TEST_P(InterruptedOutputE2E, LeavesNoPartialFileAndTheOlderOneAsItWas)
{
    const Interruption& c = GetParam();
    TempDir dir;
    TempDir marks;  // outside the file's folder, which must hold nothing else
    const fs::path pdf = dir.path() / "hojas.pdf";
    const fs::path held = marks.path() / "held";
    write_file(pdf.string(), older_file);
    // 40,000 lines make about 300 fronts, 260 KB. Their first pass is the
    // sheet grid's; the drawing's is the second, held after some 230 fronts
    // and their backs: more PDF than the file's writes hold back.
    SessionOptions options = run_options(dir, 40'000);
    options.arguments.push_back("--output=" + pdf.string());
    options.environment["CUPS_SERVER"] = (dir.path() / "no-print-server.sock").string();
    add_read_fault(options, {ReadFaultKind::hold, dir.front(), 2, 200'000, held});
    TerminalSession session(options);
    pass_splash_and_layout(session, step_timeout);

    ASSERT_TRUE(wait_for_file(held, step_timeout)) << session.screen_text();
    std::uintmax_t written = 0;
    for (const std::string& name : folder_names(dir.path()))
        if (name.starts_with(".hojas.pdf."))
            written = fs::file_size(dir.path() / name);
    ASSERT_GT(written, 0u) << "the PDF is not being written when the signal comes";
    if (c.typed)
        session.send(c.typed);
    else
        session.signal(c.signal_number);

    EXPECT_EQ(session.wait_exit(step_timeout), 128 + c.signal_number) << session.standard_output();
    EXPECT_EQ(session.standard_output(), "");
    expect_terminal_restored(session);
    EXPECT_EQ(file_text(pdf), older_file);
    EXPECT_EQ(folder_names(dir.path()), (std::vector<std::string>{"DOC.TXT", "hojas.pdf"}))
        << "the temporary file or a page file is left";
}

INSTANTIATE_TEST_SUITE_P(Signals, InterruptedOutputE2E,
                         testing::Values(Interruption{"CtrlC", SIGINT, "\x03"},
                                         Interruption{"Hangup", SIGHUP, nullptr}),
                         [](const testing::TestParamInfo<Interruption>& info) { return info.param.name; });

}  // namespace
