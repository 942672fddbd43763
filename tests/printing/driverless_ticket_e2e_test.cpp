// Each side's job against defaults that would spoil the sheets, in the real
// program printing to the print server's own IPP Everywhere printer (one
// that prints both sides) behind a driverless queue: the administrator
// made two-sided and two pages a sheet the queue's defaults, and the
// user's lpoptions ask for two-sided, two-up, pages fitted to the paper and
// draft quality. `lp` sends the same document first, with the same
// defaults, to show what they do. Read back from the printer: each side
// comes out one-sided, one page a sheet, every word at its cell, and with
// the user's draft quality as lp sends it; copies are the printer's
// attribute (it makes them) and collated, whatever the user's default
// says; a range of sheets prints those sheets' fronts and backs only.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "pdf/pdf_sheets.h"
#include "print_session.h"
#include "side_pages.h"
#include "support/child_process.h"
#include "support/cups_server.h"
#include "support/driverless_queue.h"
#include "support/ipp_everywhere_printer.h"
#include "support/pdf_words.h"
#include "support/run_fixture.h"

namespace {

namespace fs = std::filesystem;

// The queue's own defaults, as an administrator sets them.
const std::vector<std::string> two_sided_two_up = {"sides=two-sided-long-edge", "number-up-default=2"};

// The printer's own paper: Letter, 6.35 mm (18 pt) margins all round.
constexpr PrinterPaper letter{612, 792, 18, 18};

// A home folder whose lpoptions give the queue these defaults, for the
// user and for the print server's clients run with HOME there.
class UserDefaults {
public:
    UserDefaults(const std::string& queue, const std::string& options)
    {
        fs::create_directory(home_.path() / ".cups");
        write_file((home_.path() / ".cups" / "lpoptions").string(), "Default " + queue + " " + options + "\n");
    }
    std::string home() const { return home_.str(); }

private:
    TempDir home_;
};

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
        ASSERT_TRUE(sheets.finish()) << sheets.error_text();
    }
    std::string path = (dir.path() / "dos.pdf").string();
    write_file(path, pdf);
    ChildProcess lp({"lp", "-h", server.socket_path(), "-d", queue, path}, (dir.path() / "lp.out").string(),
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
    DriverlessTicketE2E() { server.make_default(queue.name()); }

    CupsServer server;
    IppEverywherePrinter printer{{.two_sided = true}};
    DriverlessQueue queue{server, printer, two_sided_two_up};
};

TEST_F(DriverlessTicketE2E, QueueAndUserDefaultsGiveWayToOneSidedPagesAtTheirCellsInTheUsersQuality)
{
    UserDefaults user(queue.name(), "sides=two-sided-long-edge number-up=2 fit-to-page=true cupsPrintQuality=Draft");

    // What the defaults do to a job that does not pin its options.
    lp_two_pages(server, queue.name(), user);
    ASSERT_TRUE(printer.wait_for_jobs(1, step_timeout)) << printer.log() << server.log();
    const PrinterJob by_lp = printer.jobs()[0];
    EXPECT_EQ(by_lp.attribute("sides"), "two-sided-long-edge");
    EXPECT_EQ(by_lp.attribute("print-quality"), "draft");
    PdfInfo two_up = read_pdf_info(by_lp.document);
    EXPECT_EQ(two_up.pages, 1) << "two pages on one sheet";
    EXPECT_GT(two_up.width, two_up.height) << "turned to put two pages on it";

    // 150 lines: the first front holds lines 1-66, the second 133-150, the back 67-132.
    print_document(150, {}, user);
    ASSERT_TRUE(printer.wait_for_jobs(3, step_timeout)) << printer.log() << server.log();
    std::vector<PrinterJob> jobs = printer.jobs();
    ASSERT_EQ(jobs.size(), 3u);
    expect_side(jobs[1].document, {{1, 66}, {133, 150}}, letter, "fronts");
    expect_side(jobs[2].document, {{67, 132}}, letter, "backs");
    for (const PrinterJob* job : {&jobs[1], &jobs[2]}) {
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
    UserDefaults user(queue.name(), "multiple-document-handling=separate-documents-uncollated-copies copies=3");

    // 600 lines: five sheets. Sheet 2 is pages 3 and 4 (lines 133-198 and
    // 199-264), sheet 3 pages 5 and 6 (265-330 and 331-396).
    print_document(600, {"--copies=2", "--sheets=2-3", "--reverse-backs"}, user);
    ASSERT_TRUE(printer.wait_for_jobs(2, step_timeout)) << printer.log() << server.log();
    std::vector<PrinterJob> jobs = printer.jobs();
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
    std::vector<std::string> received = server.received();
    ASSERT_EQ(received.size(), 2u);
    TempDir dir;
    std::vector<std::vector<SidePage>> sides;
    for (std::size_t side = 0; side < received.size(); ++side) {
        std::string path = (dir.path() / ("side" + std::to_string(side) + ".pdf")).string();
        write_file(path, pdf_in_job(received[side]));
        sides.push_back(lines_of_pages(path));
    }
    EXPECT_EQ(sides[0], (std::vector<SidePage>{{397, 462}, {529, 560}, {397, 462}, {529, 560}}));
    EXPECT_EQ(sides[1], (std::vector<SidePage>{{0, 0}, {463, 528}, {0, 0}, {463, 528}}));
}

}  // namespace
