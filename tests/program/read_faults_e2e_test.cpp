// A document that opens but cannot be read, in the real program: its reads
// fail (EIO) in the measuring pass, which the run reports before the layout
// form, or in the split, which ends the run like any failed split. Either
// way the run ends with status 1, the terminal given back and no page file
// left.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <ostream>
#include <string>

#include "support/e2e_run.h"
#include "support/read_faults.h"
#include "support/terminal_session.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int document_lines = 2000;  // about 20 KB: a read can fail after the first

struct DocumentFault {
    const char* name;
    int pass;            // 1: the measuring pass, 2: the split
    long long offset;    // bytes read before the fault
    bool reaches_layout;
    bool before_splash = false;  // its first bytes, read for its kind, cannot be read
};
void PrintTo(const DocumentFault& c, std::ostream* out) { *out << c.name; }

class UnreadableDocumentE2E : public testing::TestWithParam<DocumentFault> {};

TEST_P(UnreadableDocumentE2E, IsReportedAndEndsTheRunWithStatusOne)
{
    const DocumentFault& c = GetParam();
    TempDir dir;
    const std::string document = write_document(dir, document_lines);
    SessionOptions options;
    options.arguments = {document};
    options.environment["TMPDIR"] = dir.str();
    options.environment["CUPS_SERVER"] = (dir.path() / "no-print-server.sock").string();
    options.working_directory = dir.str();
    add_read_fault(options, {ReadFaultKind::read_error, document, c.pass, c.offset, {}});
    TerminalSession session(options);

    if (!c.before_splash) {
        ASSERT_TRUE(session.wait_for_text("[PRESIONE CUALQUIER TECLA]", step_timeout)) << session.screen_text();
        session.send(" ");
    }
    if (c.reaches_layout) {
        ASSERT_TRUE(session.wait_for_text("Ancho de pagina", step_timeout)) << session.screen_text();
        session.send("E");
    }
    ASSERT_EQ(session.wait_exit(step_timeout), 1) << session.standard_output() << session.screen_text();
    if (c.reaches_layout) {
        EXPECT_EQ(session.standard_output(), "error al leer DOC.TXT (Input/output error)\nListo jefe!\n");
    } else {
        EXPECT_EQ(session.standard_output(), "ERROR: no puedo leer " + document + " (Input/output error)\n");
        EXPECT_EQ(session.terminal_output().find("Ancho de pagina"), std::string::npos)
            << "the layout form came up for a document that could not be measured";
        if (c.before_splash) {
            EXPECT_EQ(session.terminal_output().find("PRESIONE"), std::string::npos)
                << "the splash came up for a document whose kind could not be told";
        }
    }
    EXPECT_EQ(session.standard_error(), "");
    if (!c.before_splash)
        expect_terminal_restored(session);  // else the screen was never taken
    EXPECT_FALSE(fs::exists(dir.front()));
    EXPECT_FALSE(fs::exists(dir.back()));
}

INSTANTIATE_TEST_SUITE_P(
    Reads, UnreadableDocumentE2E,
    testing::Values(DocumentFault{"TellingItsKind", 1, 0, false, true},
                    DocumentFault{"MeasuringPastItsStart", 1, 5000, false},
                    DocumentFault{"SplittingItsFirstBlock", 2, 0, true},
                    DocumentFault{"SplittingPastItsStart", 2, 5000, true}),
    [](const testing::TestParamInfo<DocumentFault>& info) { return info.param.name; });

}  // namespace
