// Each side's ticket as the printer gets it, in the real program printing
// to the print server's own IPP Everywhere printer behind a driverless
// queue, for a user whose lpoptions say otherwise of everything a ticket
// pins: read back from the printer, each side's job asks for one side of
// the paper, the copies of --copies, collated, and (for drawn sheets, or
// with --media) the paper the pages are drawn for; what the print server's
// filters do with the rest is in the documents the printer keeps: every
// page, one a sheet, upright and unscaled when drawn. A raw queue gets the
// copies in the text itself, and a file of the sheets holds one copy.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "document_session.h"
#include "print_session.h"
#include "side_pages.h"
#include "user_defaults.h"
#include "support/cups_server.h"
#include "support/driverless_stack.h"
#include "support/pdf_documents.h"
#include "support/pdf_words.h"
#include "support/run_fixture.h"

namespace {

namespace fs = std::filesystem;

// Two-sided, five uncollated copies of the first page only (of the even
// ones), two pages a sheet, mirrored, framed, as a booklet, on Legal.
const std::string spoiling_defaults =
    "sides=two-sided-long-edge copies=5 multiple-document-handling=separate-documents-uncollated-copies "
    "page-ranges=1 page-set=even number-up=2 mirror=true page-border=double booklet=on landscape=true "
    "media=na_legal_8.5x14in";
// And the pages fitted or scaled to fill the sheet, turned landscape: a
// drawn sheet's ticket pins them away, a PDF document's pages take them as
// any PDF the user prints does.
const std::string drawn_sheets_defaults =
    spoiling_defaults + " fit-to-page=true print-scaling=fill orientation-requested=4";

// The printer's papers as its jobs name them (hundredths of a millimetre).
const std::string a4_size = "media-size={x-dimension=21000 y-dimension=29700}";
const std::string legal_size = "media-size={x-dimension=21590 y-dimension=35560}";
// The printer's A4: 3.4 mm (9.64 pt) at the sides, 6.35 mm (18 pt) at the ends.
constexpr PrinterPaper printer_a4{595.28, 841.89, 340 * 72.0 / 2540, 18};

struct TicketCase {
    const char* name;
    bool document;  // a PDF document's pages, else a text's drawn sheets
    std::vector<std::string> flags;
    std::string copies;      // the job's attribute: none for one copy
    std::string media_size;  // the paper in the job's media-col
    double paper_length;     // its length, in points: a document's pages are fitted to it
};
void PrintTo(const TicketCase& c, std::ostream* out) { *out << c.name; }

class SideTickets : public testing::TestWithParam<TicketCase> {};

TEST_P(SideTickets, ReachThePrinterOverTheUsersDefaults)
{
    SKIP_WITHOUT_PRIVATE_NAMESPACES();
    const TicketCase& c = GetParam();
    DriverlessStack stack;
    auto& [server, printer, queue] = stack;
    UserDefaults user(queue.name(), c.document ? spoiling_defaults : drawn_sheets_defaults);
    TempDir dir;
    SessionOptions run = c.document ? document_run(dir, write_pdf_document(dir.path(), mixed_pages()), c.flags)
                                    : run_options(dir, 150);
    if (!c.document)
        run.arguments.insert(run.arguments.end(), c.flags.begin(), c.flags.end());
    run.environment["HOME"] = user.home();
    TerminalSession session(run);
    if (c.document) {
        print_document(session, true);
    } else {
        pass_splash_and_layout(session, step_timeout);
        print_both_sides(session);
        ASSERT_EQ(session.wait_exit(step_timeout), 0) << session.standard_output() << session.screen_text();
    }
    EXPECT_EQ(session.standard_output(), "Listo jefe!\n");

    ASSERT_TRUE(printer.wait_for_jobs(2, step_timeout)) << printer.log() << server.log();
    const std::vector<PrinterJob> jobs = printer.jobs();
    ASSERT_EQ(jobs.size(), 2u);
    for (const PrinterJob& job : jobs) {
        SCOPED_TRACE(job.attribute("job-name"));
        EXPECT_EQ(job.format, "application/pdf");
        EXPECT_EQ(job.attribute("sides"), "one-sided");
        EXPECT_EQ(job.attribute("copies"), c.copies);
        EXPECT_EQ(job.attribute("multiple-document-handling"), "separate-documents-collated-copies");
        EXPECT_TRUE(job.attribute("media-col").starts_with("{" + c.media_size + " "))
            << job.attribute("media-col");
    }
    if (c.document) {
        // Every page, one a sheet, fitted to the paper by the queue.
        EXPECT_EQ(texts_of(read_pages(jobs[0].document)),
                  (std::vector<std::string>{"pagina 1", "pagina 3", "pagina 5"}));
        EXPECT_EQ(texts_of(read_pages(jobs[1].document)), (std::vector<std::string>{"pagina 2", "pagina 4"}));
        for (const PrinterJob& job : jobs)
            for (const PageSeen& page : read_pages(job.document))
                EXPECT_NEAR(std::max(page.width, page.height), c.paper_length, 1) << describe(page);
    } else {
        // Every page, one a sheet, each line at its cell of the paper.
        expect_side(jobs[0].document, {{1, 66}, {133, 150}}, printer_a4, "fronts");
        expect_side(jobs[1].document, {{67, 132}}, printer_a4, "backs");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sides, SideTickets,
    testing::Values(TicketCase{"DrawnSheets", false, {"--copies=3", "--media=A4"}, "3", a4_size, 841.89},
                    // The paper goes with a document's pages only when asked
                    // for: else the queue fits them to the user's.
                    TicketCase{"DocumentPages", true, {"--copies=2"}, "2", legal_size, 1008},
                    TicketCase{"DocumentPagesOnThePaperAsked", true, {"--media=A4"}, "", a4_size, 841.89}),
    [](const testing::TestParamInfo<TicketCase>& info) { return info.param.name; });

// A raw queue's printer gets each side's text once a copy, whole and in
// order, in the side's one job.
TEST(SideTicketsOnText, CopiesAreTheWholeSideOverAgain)
{
    CupsServer server;
    TempDir dir;
    SessionOptions run = run_options(dir, 150);
    run.arguments.push_back("--copies=3");
    TerminalSession session(run);
    pass_splash_and_layout(session, step_timeout);
    print_both_sides(session);
    ASSERT_EQ(session.wait_exit(step_timeout), 0) << session.standard_output() << session.screen_text();
    ASSERT_TRUE(server.wait_for_jobs(2, step_timeout)) << server.log();
    const std::vector<std::string> sides = server.received();
    ASSERT_EQ(sides.size(), 2u);
    for (auto [side, pages] : {std::pair{sides[0], 2}, std::pair{sides[1], 1}}) {
        const std::size_t copy = side.size() / 3;
        ASSERT_EQ(side.size(), 3 * copy);
        EXPECT_EQ(std::count(side.begin(), side.end(), '\n'), 3 * pages * page_lines);
        EXPECT_EQ(side.substr(copy, copy), side.substr(0, copy));
        EXPECT_EQ(side.substr(2 * copy), side.substr(0, copy));
    }
}

// A file of the sheets holds one copy: its three sheets' sides (two fronts,
// one back), whatever --copies says.
TEST(SideTicketsOnAFile, HoldOneCopy)
{
    TempDir dir;
    const fs::path pdf = dir.path() / "hojas.pdf";
    SessionOptions run = run_options(dir, 150);
    run.arguments.insert(run.arguments.end(), {"--copies=3", "--output=" + pdf.string()});
    run.environment["CUPS_SERVER"] = (dir.path() / "no-print-server.sock").string();
    TerminalSession session(run);
    pass_splash_and_layout(session, step_timeout);
    ASSERT_EQ(session.wait_exit(step_timeout), 0) << session.standard_output() << session.screen_text();
    EXPECT_EQ(lines_of_pages(pdf.string()), (std::vector<SidePage>{{1, 66}, {67, 132}, {133, 150}}));
}

}  // namespace
