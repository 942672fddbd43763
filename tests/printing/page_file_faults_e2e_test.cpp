// Page files that cannot be opened or read once the split has made them,
// in the real program: the opening refused (EACCES) or the reads failing
// (EIO) at each place that reads them, for a printer (the sides, and the
// sheet grid of PDF sides) and for --output (the drawing and the sheet
// grid). Each ends the run with the file named, status 1 and the page files
// deleted; nothing half read is printed, and an older output file stays as
// it was.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "print_session.h"
#include "support/cups_server.h"
#include "support/e2e_run.h"
#include "support/read_faults.h"
#include "support/run_fixture.h"
#include "support/terminal_session.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const std::string cannot_open = "no puedo abrir ";
const std::string cannot_read = "error al leer ";
const std::string permission_denied = " (Permission denied)\n";
const std::string input_output_error = " (Input/output error)\n";

struct PageFileFault {
    const char* name;
    ReadFaultKind kind;
    const char* page_file;  // bifola.up or bifola.dwn
    int pass;
    long long offset;
};

std::string expected_message(const PageFileFault& c)
{
    return (c.kind == ReadFaultKind::open_error ? cannot_open : cannot_read) + c.page_file +
           (c.kind == ReadFaultKind::open_error ? permission_denied : input_output_error) + "Listo jefe!\n";
}

// What every failed run leaves: status 1, the file named, the terminal
// given back and no page file.
void expect_failed_run(TerminalSession& session, const TempDir& dir, const PageFileFault& c)
{
    ASSERT_EQ(session.wait_exit(step_timeout), 1) << session.standard_output() << session.screen_text();
    EXPECT_EQ(session.standard_output(), expected_message(c));
    EXPECT_EQ(session.standard_error(), "");
    expect_terminal_restored(session);
    EXPECT_FALSE(fs::exists(dir.front()));
    EXPECT_FALSE(fs::exists(dir.back()));
}

// ---- Printing ----

struct PrintCase {
    PageFileFault fault;
    bool driver_queue;  // PDF sides, with their sheet grid read first
    int document_lines;
    bool back_side;  // the fault comes after the turn-over
    // Each job on the server once the run has ended: a side begun and then
    // failed is cancelled, a whole front side before a failed back printed.
    std::vector<std::string> jobs;
};
void PrintTo(const PrintCase& c, std::ostream* out) { *out << c.fault.name; }

class PageFileFaultWhilePrintingE2E : public testing::TestWithParam<PrintCase> {};

TEST_P(PageFileFaultWhilePrintingE2E, EndsTheRunAndNothingHalfReadPrints)
{
    const PrintCase& c = GetParam();
    CupsServer server;
    if (c.driver_queue)
        server.make_default(server.driver_queue());
    TempDir dir;
    SessionOptions options = run_options(dir, c.document_lines);
    options.environment["PAPERSIZE"] = "a4";
    add_read_fault(options, {c.fault.kind, dir.path() / c.fault.page_file, c.fault.pass, c.fault.offset, {}});
    TerminalSession session(options);
    pass_splash_and_layout(session, step_timeout);
    if (c.back_side)
        print_both_sides(session);
    else {
        ASSERT_TRUE(wait_for_message(session, prompt)) << session.screen_text();
        session.send(" ");
    }

    expect_failed_run(session, dir, c.fault);
    EXPECT_EQ(session.terminal_output().find("Ok"), std::string::npos) << "\"Ok\" after a failed side";
    std::vector<std::string> jobs;
    for (const ServerJob& job : server.jobs())
        jobs.push_back(job.title + ": " + job.state);
    EXPECT_EQ(jobs, c.jobs);
    if (c.back_side) {
        ASSERT_TRUE(server.wait_for_jobs(1, step_timeout)) << server.log();
        EXPECT_EQ(server.received().size(), 1u);
    } else {
        EXPECT_TRUE(server.received().empty());
    }
}

// 20,000 lines make fronts of about 130 KB: the side's job has been sent
// its first blocks when the read fails at 100,000 bytes.
INSTANTIATE_TEST_SUITE_P(
    Faults, PageFileFaultWhilePrintingE2E,
    testing::Values(
        PrintCase{{"TextSideCannotOpenTheFronts", ReadFaultKind::open_error, "bifola.up", 1, 0},
                  false, 150, false, {}},
        PrintCase{{"TextSideFrontsFailHalfWay", ReadFaultKind::read_error, "bifola.up", 1, 100'000},
                  false, 20'000, false, {"DOC.TXT (faz 1): canceled"}},
        PrintCase{{"TextBackSideFails", ReadFaultKind::read_error, "bifola.dwn", 1, 0},
                  false, 150, true, {"DOC.TXT (faz 1): completed"}},
        PrintCase{{"PdfGridCannotOpenTheBacks", ReadFaultKind::open_error, "bifola.dwn", 1, 0},
                  true, 150, false, {}},
        PrintCase{{"PdfGridCannotReadTheFronts", ReadFaultKind::read_error, "bifola.up", 1, 0},
                  true, 150, false, {}},
        PrintCase{{"PdfSideFrontsFailHalfWay", ReadFaultKind::read_error, "bifola.up", 2, 1000},
                  true, 400, false, {"DOC.TXT (faz 1): canceled"}}),
    [](const testing::TestParamInfo<PrintCase>& info) { return info.param.fault.name; });

// ---- A file of the sheets ----

const std::string older_file = "%PDF-1.4 an older file\n";

class PageFileFaultWhileWritingE2E : public testing::TestWithParam<PageFileFault> {};
void PrintTo(const PageFileFault& c, std::ostream* out) { *out << c.name; }

TEST_P(PageFileFaultWhileWritingE2E, EndsTheRunAndLeavesTheOlderFile)
{
    const PageFileFault& c = GetParam();
    TempDir dir;
    const fs::path pdf = dir.path() / "hojas.pdf";
    write_file(pdf.string(), older_file);
    SessionOptions options = run_options(dir, 400);
    options.arguments.push_back("--output=" + pdf.string());
    options.environment["CUPS_SERVER"] = (dir.path() / "no-print-server.sock").string();
    add_read_fault(options, {c.kind, dir.path() / c.page_file, c.pass, c.offset, {}});
    TerminalSession session(options);
    pass_splash_and_layout(session, step_timeout);

    expect_failed_run(session, dir, c);
    EXPECT_EQ(file_text(pdf), older_file);
    EXPECT_EQ(folder_names(dir.path()), (std::vector<std::string>{"DOC.TXT", "hojas.pdf"}))
        << "a temporary file is left";
}

// The drawing opens both page files, then the sheet grid reads each whole
// (their first pass and second opening); the drawing then reads them again.
INSTANTIATE_TEST_SUITE_P(
    Faults, PageFileFaultWhileWritingE2E,
    testing::Values(
        PageFileFault{"DrawingCannotOpenTheFronts", ReadFaultKind::open_error, "bifola.up", 1, 0},
        PageFileFault{"GridCannotOpenTheBacks", ReadFaultKind::open_error, "bifola.dwn", 2, 0},
        PageFileFault{"GridCannotReadTheFronts", ReadFaultKind::read_error, "bifola.up", 1, 0},
        PageFileFault{"DrawingBacksFailHalfWay", ReadFaultKind::read_error, "bifola.dwn", 2, 1000}),
    [](const testing::TestParamInfo<PageFileFault>& info) { return info.param.name; });

}  // namespace
