// Each side's job against defaults that would spoil the sheets, in the real
// program printing to the print server's own IPP Everywhere printer (one
// that prints both sides) behind a driverless queue: the administrator
// made two-sided and two pages a sheet the queue's defaults, and the
// user's lpoptions ask for two-sided, two-up, pages fitted to the paper,
// the first sheet only and draft quality. `lp` sends a document first,
// with the queue's defaults alone and then with the user's, to show what
// they do. Read back from the
// printer: each side comes out one-sided, one page a sheet, every page,
// every word at its cell, and with the user's draft quality as lp sends
// it; copies are the printer's attribute (it makes them) and collated,
// whatever the user's default says; a range of sheets prints those sheets'
// fronts and backs only.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "pdf/pdf_sheets.h"
#include "print_session.h"
#include "side_pages.h"
#include "two_sided_driverless_queue.h"
#include "user_defaults.h"
#include "support/started_process.h"
#include "support/cups_server.h"
#include "support/driverless_queue.h"
#include "support/ipp_everywhere_printer.h"
#include "support/pdf_words.h"
#include "support/run_fixture.h"

namespace {


// The printer's own paper: Letter, 6.35 mm (18 pt) margins all round.
constexpr PrinterPaper letter{612, 792, 18, 18};

// lp prints a PDF of two pages drawn for Letter, with the user's defaults.
void lp_two_pages(const CupsServer& server, const std::string& queue, const UserDefaults& user)
{
    TempDir dir;
    std::string pdf;
    Paper paper;
    paper.width = letter.width;
    paper.length = letter.length;
    {
        PdfSheets sheets([&pdf](std::string_view bytes) { return pdf.append(bytes), true; }, paper, 80, 72,
                         TextCoding::cp437);
        for (const char* text : {"primera", "segunda"}) {
            sheets.add_line(text);
            sheets.end_page();
        }
        ASSERT_TRUE(sheets.finish()) << sheets.error().reason;
    }
    std::string path = (dir.path() / "dos.pdf").string();
    write_file(path, pdf);
    StartedProcess lp({"lp", "-h", server.socket_path(), "-d", queue, path}, (dir.path() / "lp.out").string(),
                    {{"HOME", user.home()}});
    ASSERT_EQ(lp.wait_exit(step_timeout), 0) << lp.output();
}

// Runs the program with these options on a document of numbered lines,
// through both sides, as the user whose defaults are given.
void print_document(int document_lines, const std::vector<std::string>& options, const UserDefaults& user)
{
    TempDir dir;
    SessionOptions run = run_options(dir, document_lines);
    run.arguments.insert(run.arguments.end(), options.begin(), options.end());
    run.environment["HOME"] = user.home();
    TerminalSession session(run);
    pass_splash_and_layout(session, step_timeout);
    print_both_sides(session);
    ASSERT_EQ(session.wait_exit(step_timeout), 0) << session.standard_output() << session.screen_text();
    EXPECT_EQ(session.standard_output(), "Listo jefe!\n");
}

// The two-sided printer behind its queue with the administrator's
// defaults, the server's default destination.
class DriverlessTicketE2E : public testing::Test {
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_PRIVATE_NAMESPACES();
        stack.emplace();
        no_user_defaults.emplace(stack->queue.name(), "");
    }

    std::optional<TwoSidedDriverlessQueue> stack;
    std::optional<UserDefaults> no_user_defaults;
};

TEST_F(DriverlessTicketE2E, QueueAndUserDefaultsGiveWayToOneSidedPagesAtTheirCellsInTheUsersQuality)
{
    UserDefaults user(stack->queue.name(),
                      "sides=two-sided-long-edge number-up=2 fit-to-page=true page-ranges=1 cupsPrintQuality=Draft");

    // What the defaults do to jobs that do not pin their options: the
    // queue's alone, then with the user's on top.
    for (const UserDefaults* defaults : {&*no_user_defaults, &user})
        lp_two_pages(stack->server, stack->queue.name(), *defaults);
    ASSERT_TRUE(stack->printer.wait_for_jobs(2, step_timeout)) << stack->printer.log() << stack->server.log();
    for (const PrinterJob& by_lp : stack->printer.jobs()) {
        SCOPED_TRACE("lp's job " + std::to_string(by_lp.id));
        EXPECT_EQ(by_lp.attribute("sides"), "two-sided-long-edge");
        PdfInfo two_up = read_pdf_info(by_lp.document);
        EXPECT_EQ(two_up.pages, 1) << "two pages on one sheet";
        EXPECT_GT(two_up.width, two_up.height) << "turned to put two pages on it";
    }
    const PrinterJob by_lp = stack->printer.jobs()[1];
    EXPECT_EQ(by_lp.attribute("print-quality"), "draft");

    // 150 lines: the first front holds lines 1-66, the second 133-150, the back 67-132.
    print_document(150, {}, user);
    ASSERT_TRUE(stack->printer.wait_for_jobs(4, step_timeout)) << stack->printer.log() << stack->server.log();
    std::vector<PrinterJob> jobs = stack->printer.jobs();
    ASSERT_EQ(jobs.size(), 4u);
    expect_side(jobs[2].document, {{1, 66}, {133, 150}}, letter, "fronts");
    expect_side(jobs[3].document, {{67, 132}}, letter, "backs");
    for (const PrinterJob* job : {&jobs[2], &jobs[3]}) {
        SCOPED_TRACE(job->attribute("job-name"));
        EXPECT_EQ(job->format, "application/pdf");
        EXPECT_EQ(job->attribute("sides"), "one-sided");
        // Every other default goes as lp sent it (the paper is named: the
        // pages are drawn for it).
        for (const char* name : {"print-quality", "print-color-mode", "output-bin"})
            EXPECT_EQ(job->attribute(name), by_lp.attribute(name)) << name;
    }
}

TEST_F(DriverlessTicketE2E, CopiesOfARangeOfSheetsGoCollatedWithTheirBacksReversedWithinTheRange)
{
    UserDefaults user(stack->queue.name(), "multiple-document-handling=separate-documents-uncollated-copies copies=3");

    // 600 lines: five sheets. Sheet 2 is pages 3 and 4 (lines 133-198 and
    // 199-264), sheet 3 pages 5 and 6 (265-330 and 331-396).
    print_document(600, {"--copies=2", "--sheets=2-3", "--reverse-backs"}, user);
    ASSERT_TRUE(stack->printer.wait_for_jobs(2, step_timeout)) << stack->printer.log() << stack->server.log();
    std::vector<PrinterJob> jobs = stack->printer.jobs();
    ASSERT_EQ(jobs.size(), 2u);
    expect_side(jobs[0].document, {{133, 198}, {265, 330}}, letter, "fronts");
    expect_side(jobs[1].document, {{331, 396}, {199, 264}}, letter, "backs");
    for (const PrinterJob& job : jobs) {
        SCOPED_TRACE(job.attribute("job-name"));
        EXPECT_EQ(job.attribute("copies"), "2");
        EXPECT_EQ(job.attribute("multiple-document-handling"), "separate-documents-collated-copies");
        EXPECT_EQ(job.attribute("sides"), "one-sided");
    }
}

// The received PDF of each of the server's jobs, in a file of its own.
std::vector<std::string> received_pdfs(const CupsServer& server, const TempDir& dir)
{
    std::vector<std::string> paths;
    for (const std::string& job : server.received()) {
        paths.push_back((dir.path() / ("side" + std::to_string(paths.size() + 1) + ".pdf")).string());
        write_file(paths.back(), pdf_in_job(job));
    }
    return paths;
}

// What else the print server's PDF filter would do to the pages at the
// user's word: print the even pages only, mirror them, turn them, frame
// them, make a booklet of them. The Generic PDF Printer's paper is Letter
// with 18 pt margins at the sides and 36 pt at the ends.
TEST(GenericPdfQueueE2E, UsersPageDefaultsGiveWayToThePagesAsDrawn)
{
    CupsServer server;
    server.make_default(server.driver_queue());
    UserDefaults user(server.driver_queue(), "page-set=even mirror=true orientation-requested=4 landscape=true "
                                             "page-border=double booklet=on");
    print_document(150, {}, user);
    ASSERT_TRUE(server.wait_for_jobs(2, step_timeout)) << server.log();
    TempDir dir;
    std::vector<std::string> sides = received_pdfs(server, dir);
    ASSERT_EQ(sides.size(), 2u);
    const PrinterPaper generic_letter{612, 792, 18, 36};
    expect_side(sides[0], {{1, 66}, {133, 150}}, generic_letter, "fronts");
    expect_side(sides[1], {{67, 132}}, generic_letter, "backs");
}

// The print server's Generic PDF Printer makes the copies itself, so they
// are in the document its printer gets: the whole side, then the whole side
// again, even for a user whose default is uncollated copies.
TEST(GenericPdfQueueE2E, CopiesMadeByTheServerAreWholeSidesOneAfterTheOther)
{
    CupsServer server;
    server.make_default(server.driver_queue());
    UserDefaults user(server.driver_queue(), "multiple-document-handling=separate-documents-uncollated-copies");

    // 560 lines: nine pages, five sheets, the last without a back. Sheet 4
    // is pages 7 and 8 (lines 397-462 and 463-528), sheet 5 page 9
    // (529-560). Backs last to first: a blank one for sheet 5 first.
    print_document(560, {"-n", "2", "--sheets=4-5", "--reverse-backs"}, user);
    ASSERT_TRUE(server.wait_for_jobs(2, step_timeout)) << server.log();
    TempDir dir;
    std::vector<std::vector<SidePage>> sides;
    for (const std::string& path : received_pdfs(server, dir))
        sides.push_back(lines_of_pages(path));
    ASSERT_EQ(sides.size(), 2u);
    EXPECT_EQ(sides[0], (std::vector<SidePage>{{397, 462}, {529, 560}, {397, 462}, {529, 560}}));
    EXPECT_EQ(sides[1], (std::vector<SidePage>{{0, 0}, {463, 528}, {0, 0}, {463, 528}}));
}

}  // namespace
