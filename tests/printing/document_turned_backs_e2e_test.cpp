// A PDF document's backs turned end over end by the real program, asked
// for by --rotate-backs or remembered for the queue in the settings file:
// each back page the document's own with its /Rotate half a turn further
// (pdfinfo), the same text and size, the blank page behind the backs too;
// the fronts as they stand. A raw queue given --pdf gets each side's PDF
// exactly as the program sent it. Rendered, a turned back is the
// document's page turned, not a page drawn again; and so it is as the
// driverless printer gets it, fitted to its paper.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "document_session.h"
#include "print_session.h"
#include "rendered_page.h"
#include "support/cups_server.h"
#include "support/driverless_queue.h"
#include "support/driverless_stack.h"
#include "support/e2e_run.h"
#include "support/ipp_everywhere_printer.h"
#include "support/pdf_documents.h"
#include "support/pdf_words.h"
#include "support/run_fixture.h"

namespace {

namespace fs = std::filesystem;

struct TurnCase {
    const char* name;
    std::string settings;  // the settings file; QUEUE is the raw queue's name
    std::vector<std::string> flags;
    Side backs;
    int turn;  // of every back, on top of its own /Rotate
};
void PrintTo(const TurnCase& c, std::ostream* out) { *out << c.name; }

class DocumentTurnedBacksE2E : public testing::TestWithParam<TurnCase> {};

// The five mixed pages: the backs are A4 landscape and a Letter page
// already turned a quarter; the blank is the size of the Legal fifth.
TEST_P(DocumentTurnedBacksE2E, EachBackIsTheDocumentsPageTurnedHalfARound)
{
    const TurnCase& c = GetParam();
    CupsServer server;  // its default is the raw queue
    TempDir dir;
    const std::string document = write_pdf_document(dir.path(), mixed_pages());
    const std::vector<PageSeen> pages = read_pages(document);
    std::vector<std::string> flags = {"--pdf"};
    flags.insert(flags.end(), c.flags.begin(), c.flags.end());
    SessionOptions run = document_run(dir, document, flags);
    write_settings(run, dir, with_queue(c.settings, server.raw_queue()));
    TerminalSession session(run);
    print_document(session, true);
    EXPECT_EQ(session.standard_output(), "Listo jefe!\n");
    ASSERT_TRUE(server.wait_for_jobs(2, step_timeout)) << server.log();
    std::vector<std::string> received = server.received();
    ASSERT_EQ(received.size(), 2u);
    std::vector<PageSeen> fronts = read_pages(side_file(received[0], dir, "fronts.pdf"));
    EXPECT_EQ(fronts, expected_side(pages, {1, 3, 5})) << describe(fronts);
    std::vector<PageSeen> backs = read_pages(side_file(received[1], dir, "backs.pdf"));
    EXPECT_EQ(backs, expected_side(pages, c.backs, c.turn)) << describe(backs);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, DocumentTurnedBacksE2E,
    testing::Values(TurnCase{"Option", "", {"--rotate-backs"}, {2, 4}, 180},
                    TurnCase{"OptionBacksReversed", "", {"--rotate-backs", "--reverse-backs"}, {-5, 4, 2}, 180},
                    TurnCase{"Remembered", "[QUEUE]\nreverse-backs = yes\nrotate-backs = yes\n", {}, {-5, 4, 2},
                             180},
                    TurnCase{"RememberedNotThisRun", "[QUEUE]\nrotate-backs = yes\n", {"--no-rotate-backs"},
                             {2, 4}, 0},
                    TurnCase{"RememberedForAnotherQueue", "[otra]\nrotate-backs = yes\n", {}, {2, 4}, 0}),
    [](const testing::TestParamInfo<TurnCase>& info) { return info.param.name; });

// Rendered, the back the printer gets is the document's page turned half
// a turn, pixel for pixel but for the rasteriser's rounding.
TEST(DocumentTurnedBacksE2E, RenderedBackIsTheDocumentsPageTurned)
{
    CupsServer server;
    TempDir dir;
    const std::string document = write_pdf_document(dir.path(), {{"pagina 1"}, {"la pagina 2, arriba a la izquierda"}});
    TerminalSession session(document_run(dir, document, {"--pdf", "--rotate-backs"}));
    print_document(session, true);
    ASSERT_TRUE(server.wait_for_jobs(2, step_timeout)) << server.log();
    const std::vector<std::string> received = server.received();
    ASSERT_EQ(received.size(), 2u);

    const Grey page = rendered(dir, file_text(document), 2, "page");
    const Grey back = rendered(dir, pdf_in_job(received[1]), 1, "back");
    const Grey qpdf_turned = rendered(dir, turned_by_qpdf(dir, file_text(document), "document", 2), 2, "qpdf-page");
    const double as_is = difference(page, back);
    const double when_turned = difference(qpdf_turned, back);
    EXPECT_GT(as_is, 1.5);
    EXPECT_LT(when_turned, 0.02) << "as is " << as_is;
}

// The backs' document the driverless printer gets for the five mixed
// pages, with the flags: the queue fits each page to its Letter paper.
std::string driverless_backs(const std::vector<std::string>& flags)
{
    DriverlessStack stack;
    auto& [server, printer, queue] = stack;
    TempDir dir;
    const std::string document = write_pdf_document(dir.path(), mixed_pages());
    TerminalSession session(document_run(dir, document, flags));
    print_document(session, true);
    EXPECT_TRUE(printer.wait_for_jobs(2, step_timeout)) << printer.log() << server.log();
    const std::vector<PrinterJob> jobs = printer.jobs();
    return jobs.size() == 2 ? file_text(jobs[1].document) : std::string();
}

// What the printer gets is turned too: the queue's fitting of a page to
// its paper (the A4 page across turned to stand on Letter) leaves each
// back half a turn from the one printed without the option.
TEST(DocumentTurnedBacksE2E, DriverlessPrinterGetsEachBackTurned)
{
    SKIP_WITHOUT_PRIVATE_NAMESPACES();
    const std::string upright = driverless_backs({});
    const std::string turned = driverless_backs({"--rotate-backs"});
    ASSERT_FALSE(upright.empty());
    ASSERT_FALSE(turned.empty());
    TempDir dir;
    for (int page : {1, 2}) {
        SCOPED_TRACE("back " + std::to_string(page));
        const Grey upright_back = rendered(dir, upright, page, "upright");
        const Grey turned_back = rendered(dir, turned, page, "turned");
        const Grey qpdf_turned = rendered(dir, turned_by_qpdf(dir, upright, "backs"), page, "qpdf-turned");
        const double as_is = difference(upright_back, turned_back);
        EXPECT_GT(as_is, 1.5);
        EXPECT_LT(difference(qpdf_turned, turned_back), 0.02) << "as is " << as_is;
    }
}

}  // namespace
