// A PDF document's sides in the real program, printed to the print
// server's own IPP Everywhere printer (one that prints both sides) behind a
// driverless queue whose administrator made two-sided and two pages a
// sheet its defaults, for users whose lpoptions ask for more that would
// spoil the sheets. Read back from the printer: each side one-sided, one
// document page a sheet (the document's pages in order, each alone on its
// sheet), every page; copies collated in each side's job, the printer's
// attribute; a range of sheets and its backs last to first. The queue fits
// the document's pages to its paper as it fits any PDF.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "document_session.h"
#include "print_session.h"
#include "support/cups_server.h"
#include "support/driverless_queue.h"
#include "support/e2e_run.h"
#include "support/ipp_everywhere_printer.h"
#include "support/pdf_documents.h"
#include "support/pdf_words.h"
#include "support/run_fixture.h"
#include "two_sided_driverless_queue.h"
#include "user_defaults.h"

namespace {

struct TicketCase {
    const char* name;
    std::string user_defaults;  // the user's lpoptions for the queue
    std::vector<std::string> flags;
    std::vector<std::string> fronts, backs;  // each page's text as the printer got it
    std::string copies;                      // of each side
};
void PrintTo(const TicketCase& c, std::ostream* out) { *out << c.name; }

class DocumentDriverlessE2E : public testing::TestWithParam<TicketCase> {
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_PRIVATE_NAMESPACES();
        stack.emplace();
    }

    std::optional<TwoSidedDriverlessQueue> stack;
};

TEST_P(DocumentDriverlessE2E, SidesComeOutOneSidedOnePageASheet)
{
    const TicketCase& c = GetParam();
    UserDefaults user(stack->queue.name(), c.user_defaults);
    TempDir dir;
    const std::string document = write_pdf_document(dir.path(), mixed_pages());
    SessionOptions run = document_run(dir, document, c.flags);
    run.environment["HOME"] = user.home();
    TerminalSession session(run);
    print_document(session, true);
    EXPECT_EQ(session.standard_output(), "Listo jefe!\n");

    ASSERT_TRUE(stack->printer.wait_for_jobs(2, step_timeout)) << stack->printer.log() << stack->server.log();
    std::vector<PrinterJob> jobs = stack->printer.jobs();
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(jobs[0].attribute("job-name"), "informe.pdf (faz 1)");
    EXPECT_EQ(jobs[1].attribute("job-name"), "informe.pdf (faz 2)");
    std::vector<PageSeen> fronts = read_pages(jobs[0].document);
    std::vector<PageSeen> backs = read_pages(jobs[1].document);
    EXPECT_EQ(texts_of(fronts), c.fronts) << describe(fronts);
    EXPECT_EQ(texts_of(backs), c.backs) << describe(backs);
    for (const PrinterJob& job : jobs) {
        SCOPED_TRACE(job.attribute("job-name"));
        EXPECT_EQ(job.format, "application/pdf");
        EXPECT_EQ(job.attribute("sides"), "one-sided");
        EXPECT_EQ(job.attribute("copies"), c.copies);
        EXPECT_EQ(job.attribute("multiple-document-handling"), "separate-documents-collated-copies");
        for (const PageSeen& page : read_pages(job.document))
            EXPECT_EQ(std::max(page.width, page.height), 792) << "fitted to Letter: " << describe(page);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, DocumentDriverlessE2E,
    testing::Values(
        TicketCase{"QueueDefaults", "", {}, {"pagina 1", "pagina 3", "pagina 5"}, {"pagina 2", "pagina 4"}, ""},
        TicketCase{"UserDefaultsAndCopies",
                   "sides=two-sided-long-edge number-up=2 page-set=even page-ranges=1 "
                   "multiple-document-handling=separate-documents-uncollated-copies copies=3",
                   {"--copies=2"},
                   {"pagina 1", "pagina 3", "pagina 5"},
                   {"pagina 2", "pagina 4"},
                   "2"},
        TicketCase{"CopiesOfARangeBacksReversed",
                   "number-up=2",
                   {"-n", "3", "--sheets=2-3", "--reverse-backs"},
                   {"pagina 3", "pagina 5"},
                   {"", "pagina 4"},
                   "3"}),
    [](const testing::TestParamInfo<TicketCase>& info) { return info.param.name; });

}  // namespace
