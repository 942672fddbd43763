// PDF documents printed two-sided by the real program, on a private print
// server: after the splash no layout form, the split screen counts the
// pages and sheets, the fronts' job holds pages 1, 3, 5... and the backs'
// job pages 2, 4... (last to first with --reverse-backs, behind a blank of
// the last front's size when the count is odd), and of a range of sheets
// its odd pages and its even ones, each page the document's own: the same
// text, size and turn as pdftotext and pdfinfo read them in the document. The documents are made here by other producers (the print
// server's text filter and qpdf) and by the program's own --output.
//
// A raw queue given --pdf gets each side's PDF exactly as the program
// sent it, so the pages are compared whole there. A queue with a driver
// and a driverless queue fit every page to their paper, as they fit any
// PDF: there each page's text is compared, in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "document_session.h"
#include "print_session.h"
#include "support/cups_server.h"
#include "support/driverless_queue.h"
#include "support/driverless_stack.h"
#include "support/e2e_run.h"
#include "support/ipp_everywhere_printer.h"
#include "support/pdf_documents.h"
#include "support/pdf_words.h"
#include "support/run_fixture.h"
#include "user_defaults.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// ---- Each side's PDF as the program sends it ----

struct SidesCase {
    const char* name;
    std::vector<PageSpec> pages;
    std::vector<std::string> flags;  // besides --pdf
    Side fronts, backs;              // backs empty: one side only
    // The split screen's "Lineas :" (the pages) and "Paginas :" (the
    // sheets) as they stand on the print screen at the end.
    std::string pages_field, sheets_field;
};
void PrintTo(const SidesCase& c, std::ostream* out) { *out << c.name; }

class PdfSidesE2E : public testing::TestWithParam<SidesCase> {};

TEST_P(PdfSidesE2E, EachSideHoldsTheDocumentsOwnPagesInOrder)
{
    const SidesCase& c = GetParam();
    CupsServer server;  // its default is the raw queue
    TempDir dir;
    std::string document = write_pdf_document(dir.path(), c.pages);
    const std::vector<PageSeen> pages = read_pages(document);
    ASSERT_EQ(pages.size(), c.pages.size());

    std::vector<std::string> flags = {"--pdf"};
    flags.insert(flags.end(), c.flags.begin(), c.flags.end());
    TerminalSession session(document_run(dir, document, flags));
    const bool backs = !c.backs.empty();
    print_document(session, backs);
    EXPECT_EQ(session.standard_output(), "Listo jefe!\n");
    ASSERT_TRUE(server.wait_for_jobs(backs ? 2 : 1, step_timeout)) << server.log();

    std::vector<ServerJob> jobs = server.jobs();
    ASSERT_EQ(jobs.size(), backs ? 2u : 1u);
    EXPECT_EQ(jobs[0].title, "informe.pdf (faz 1)");
    for (const ServerJob& job : jobs)
        EXPECT_EQ(job.format, "application/pdf") << job.title;
    std::vector<std::string> received = server.received();
    std::vector<PageSeen> fronts = read_pages(side_file(received[0], dir, "fronts.pdf"));
    EXPECT_EQ(fronts, expected_side(pages, c.fronts)) << describe(fronts);
    if (backs) {
        EXPECT_EQ(jobs[1].title, "informe.pdf (faz 2)");
        std::vector<PageSeen> back_pages = read_pages(side_file(received[1], dir, "backs.pdf"));
        EXPECT_EQ(back_pages, expected_side(pages, c.backs)) << describe(back_pages);
    }

    // The progress counts pages: all of them at the end, of the sheets
    // asked for.
    ScreenFixture end = print_screen(c.pages_field, c.sheets_field, backs ? '2' : '1');
    put_text(end, 26, 12, std::string(30, '\xDB'), light_red);
    put_text(end, 47, 18, "0    ", light_red);
    put_text(end, 49, 19, "100.00", light_red);
    if (backs)
        put_text(end, 1, 22, "Ok", light_red);
    EXPECT_EQ(compare_screen(end, last_screen_showing(session, dir, backs ? "Ok" : "100.00", backs ? 1 : 49,
                                                      backs ? 22 : 19)),
              "");
}

INSTANTIATE_TEST_SUITE_P(
    Documents, PdfSidesE2E,
    testing::Values(SidesCase{"FiveMixedPages", mixed_pages(), {}, {1, 3, 5}, {2, 4}, "5", "3    "},
                    SidesCase{"FiveMixedPagesBacksReversed", mixed_pages(), {"--reverse-backs"}, {1, 3, 5},
                              {-5, 4, 2}, "5", "3    "},
                    SidesCase{"FourPages", numbered_pages(4), {}, {1, 3}, {2, 4}, "4", "2    "},
                    SidesCase{"FourPagesBacksReversed", numbered_pages(4), {"--reverse-backs"}, {1, 3}, {4, 2}, "4",
                              "2    "},
                    SidesCase{"OnePage", numbered_pages(1), {}, {1}, {}, "1", "1    "},
                    SidesCase{"OnePageBacksReversed", numbered_pages(1), {"--reverse-backs"}, {1}, {}, "1", "1    "},
                    // Sheet k is pages 2k-1 and 2k: the range's odd pages
                    // on the fronts, its even ones on the backs, and the
                    // print screen counts the range's pages and sheets.
                    SidesCase{"SheetsTwoToThree", seven_pages(), {"--sheets=2-3"}, {3, 5}, {4, 6}, "4", "2    "},
                    SidesCase{"SheetsTwoToThreeBacksReversed", seven_pages(), {"--sheets=2-3", "--reverse-backs"},
                              {3, 5}, {6, 4}, "4", "2    "},
                    SidesCase{"SheetsThreeToFour", seven_pages(), {"--sheets=3-4"}, {5, 7}, {6}, "3", "2    "},
                    // Sheet 4 has no back: the blank is the size of page 7, A5 across.
                    SidesCase{"SheetsThreeToFourBacksReversed", seven_pages(), {"--sheets=3-4", "--reverse-backs"},
                              {5, 7}, {-7, 6}, "3", "2    "},
                    SidesCase{"OneSheet", seven_pages(), {"--sheets", "2"}, {3}, {4}, "2", "1    "},
                    SidesCase{"LastSheetAlone", seven_pages(), {"--sheets=4"}, {7}, {}, "1", "1    "},
                    SidesCase{"LastSheetAloneBacksReversed", seven_pages(), {"--sheets=4", "--reverse-backs"}, {7},
                              {}, "1", "1    "},
                    SidesCase{"EverySheetNamed", seven_pages(), {"--sheets=1-4"}, {1, 3, 5, 7}, {2, 4, 6}, "7",
                              "4    "}),
    [](const testing::TestParamInfo<SidesCase>& info) { return info.param.name; });

// The split screen counts the document's pages and sheets, the print
// screen those to be printed, and the progress the pages sent.
struct ProgressCase {
    const char* name;
    std::vector<PageSpec> pages;
    std::vector<std::string> flags;  // besides --pdf
    std::string split_pages, split_sheets, print_pages, print_sheets;
    // Once the fronts are sent: the bar's full cells, the sheets left and
    // the percentage.
    int bar;
    std::string sheets_left, percent;
};
void PrintTo(const ProgressCase& c, std::ostream* out) { *out << c.name; }

class PdfProgressE2E : public testing::TestWithParam<ProgressCase> {};

TEST_P(PdfProgressE2E, SplitScreenCountsTheDocumentAndTheProgressThePagesSent)
{
    const ProgressCase& c = GetParam();
    CupsServer server;
    TempDir dir;
    std::string document = write_pdf_document(dir.path(), c.pages);
    std::vector<std::string> flags = {"--pdf"};
    flags.insert(flags.end(), c.flags.begin(), c.flags.end());
    TerminalSession session(document_run(dir, document, flags));
    pass_splash(session);
    ASSERT_TRUE(wait_for_message(session, prompt)) << session.screen_text();
    EXPECT_EQ(compare_screen(split_screen(c.split_pages, c.split_sheets, prompt, light_red), session.screen()), "");
    session.send(" ");
    ASSERT_TRUE(session.wait_for_text("PREPARE LA IMPRESORA", step_timeout)) << session.screen_text();

    ScreenFixture fronts_out = print_screen(c.print_pages, c.print_sheets, '1');
    put_text(fronts_out, 26, 12, std::string(c.bar, '\xDB') + std::string(30 - c.bar, '\xB2'), light_red);
    put_text(fronts_out, 47, 18, c.sheets_left, light_red);
    put_text(fronts_out, 49, 19, c.percent, light_red);
    EXPECT_EQ(compare_screen(fronts_out, last_screen_showing(session, dir, c.percent, 49, 19)), "");

    ASSERT_TRUE(wait_for_message(session, prompt)) << session.screen_text();
    session.send(" ");
    ASSERT_EQ(session.wait_exit(step_timeout), 0) << session.standard_output();
    EXPECT_TRUE(server.wait_for_jobs(2, step_timeout)) << server.log();
}

INSTANTIATE_TEST_SUITE_P(
    Documents, PdfProgressE2E,
    testing::Values(
        // Three fronts of five pages are 60.00 per cent, one sheet left of three.
        ProgressCase{"FivePages", numbered_pages(5), {}, "5", "3    ", "5", "3    ", 18, "1    ", "60.00"},
        // Sheets 2 and 3 are pages 3 to 6: two fronts of four pages are
        // 50.00 per cent, one sheet left of two.
        ProgressCase{"SheetsTwoToThree", seven_pages(), {"--sheets=2-3"}, "7", "4    ", "4", "2    ", 15, "1    ",
                     "50.00"}),
    [](const testing::TestParamInfo<ProgressCase>& info) { return info.param.name; });

// A document the program made itself, with --output from a text: the
// sides printed from it hold its pages as it made them.
TEST(PdfDocumentE2E, OwnOutputPrintsItsPagesTwoSided)
{
    CupsServer server;
    TempDir dir;
    std::string made = (dir.path() / "hojas.pdf").string();
    {
        SessionOptions options = run_options(dir, 300);  // 5 pages of up to 66 lines
        options.arguments.insert(options.arguments.begin(), "--output=" + made);
        TerminalSession session(options);
        pass_splash_and_layout(session, step_timeout);
        ASSERT_EQ(session.wait_exit(step_timeout), 0) << session.standard_output();
    }
    const std::vector<PageSeen> pages = read_pages(made);
    ASSERT_EQ(pages.size(), 5u);

    TerminalSession session(document_run(dir, made, {"--pdf"}));
    print_document(session, true);
    ASSERT_TRUE(server.wait_for_jobs(2, step_timeout)) << server.log();
    std::vector<std::string> received = server.received();
    EXPECT_EQ(read_pages(side_file(received[0], dir, "fronts.pdf")), expected_side(pages, {1, 3, 5}));
    EXPECT_EQ(read_pages(side_file(received[1], dir, "backs.pdf")), expected_side(pages, {2, 4}));
}

// --output writes the document's pages in sheet order, which is the
// document's own: every page as it is, once, and no printer is asked.
TEST(PdfDocumentE2E, OutputWritesThePagesInSheetOrder)
{
    CupsServer server;
    server.stop();
    TempDir dir;
    std::string document = write_pdf_document(dir.path(), mixed_pages());
    std::string output = (dir.path() / "hojas.pdf").string();
    TerminalSession session(document_run(dir, document, {"--output", output}));
    pass_splash(session);
    ASSERT_EQ(session.wait_exit(step_timeout), 0) << session.standard_output() << session.screen_text();
    EXPECT_EQ(session.standard_output(), "Listo jefe!\n");
    EXPECT_EQ(qpdf_check_problems(output), "");
    std::vector<PageSeen> pages = read_pages(output);
    EXPECT_EQ(pages, read_pages(document)) << describe(pages);
}

// ---- What is refused, and what is repaired ----

// A raw queue would print the PDF's bytes as text: the run stops at the
// first side, before anything is sent.
TEST(PdfDocumentE2E, RawQueueIsRefusedBeforeAnythingIsPrinted)
{
    CupsServer server;
    TempDir dir;
    std::string document = write_pdf_document(dir.path(), numbered_pages(3));
    TerminalSession session(document_run(dir, document, {}));
    pass_splash(session);
    ASSERT_TRUE(wait_for_message(session, prompt)) << session.screen_text();
    session.send(" ");
    EXPECT_EQ(session.wait_exit(step_timeout), 1) << session.screen_text();
    EXPECT_EQ(session.standard_output(), "ERROR: la impresora " + server.raw_queue() +
                                             " recibe solo texto: no puede imprimir el PDF " + document +
                                             " (--pdf se lo envia igual)\nListo jefe!\n");
    EXPECT_TRUE(server.jobs().empty());
}

// qpdf rebuilds a lost cross-reference table: the pages print, and the
// run says what was repaired once it is over.
TEST(PdfDocumentE2E, RepairedDocumentPrintsWithAWarning)
{
    CupsServer server;
    TempDir dir;
    std::string whole = (dir.path() / "entero.pdf").string();
    make_pdf(whole, numbered_pages(3));
    std::string bytes = file_text(whole);
    std::string document = (dir.path() / "danado.pdf").string();
    write_file(document, bytes.substr(0, bytes.rfind("startxref")) + "startxref\n999999\n%%EOF\n");
    ASSERT_NE(qpdf_check_problems(document), "") << "the document is not damaged";

    TerminalSession session(document_run(dir, document, {"--pdf"}));
    print_document(session, true);
    EXPECT_EQ(session.standard_output(), "AVISO: qpdf reparo el PDF " + document +
                                             " (file is damaged; xref not found; Attempting to reconstruct "
                                             "cross-reference table)\nListo jefe!\n");
    ASSERT_TRUE(server.wait_for_jobs(2, step_timeout)) << server.log();
    const std::vector<PageSeen> pages = read_pages(whole);
    std::vector<std::string> received = server.received();
    EXPECT_EQ(read_pages(side_file(received[0], dir, "fronts.pdf")), expected_side(pages, {1, 3}));
    EXPECT_EQ(read_pages(side_file(received[1], dir, "backs.pdf")), expected_side(pages, {2}));
}

// ---- Through the server's filters ----

const std::vector<std::string> front_texts = {"pagina 1", "pagina 3", "pagina 5"};
const std::vector<std::string> back_texts = {"pagina 2", "pagina 4"};
const std::vector<std::string> reversed_back_texts = {"", "pagina 4", "pagina 2"};

// The queue with a driver fits each page to its paper, Letter.
TEST(PdfDocumentE2E, DriverQueueGetsTheFrontsThenTheBacksFittedToItsPaper)
{
    for (bool reverse : {false, true}) {
        SCOPED_TRACE(reverse ? "backs reversed" : "backs in order");
        CupsServer server;
        server.make_default(server.driver_queue());
        TempDir dir;
        std::string document = write_pdf_document(dir.path(), mixed_pages());
        std::vector<std::string> flags;
        if (reverse)
            flags.push_back("--reverse-backs");
        TerminalSession session(document_run(dir, document, flags));
        print_document(session, true);
        ASSERT_TRUE(server.wait_for_jobs(2, step_timeout)) << server.log();
        std::vector<std::string> received = server.received();
        std::vector<PageSeen> fronts = read_pages(side_file(received[0], dir, "fronts.pdf"));
        std::vector<PageSeen> backs = read_pages(side_file(received[1], dir, "backs.pdf"));
        EXPECT_EQ(texts_of(fronts), front_texts) << describe(fronts);
        EXPECT_EQ(texts_of(backs), reverse ? reversed_back_texts : back_texts) << describe(backs);
        for (const PageSeen& page : fronts)
            EXPECT_EQ(std::max(page.width, page.height), 792) << describe(page);
    }
}

// The queue with a driver makes the copies itself, so they are in the
// document its printer gets: each side whole, then whole again, for a
// user whose default is uncollated copies. Sheets 2 and 3 of the five
// pages are pages 3 to 5; last to first, the backs start with a blank.
TEST(PdfDocumentE2E, DriverQueueMakesTheCopiesOfARangeWholeSidesOneAfterTheOther)
{
    CupsServer server;
    server.make_default(server.driver_queue());
    UserDefaults user(server.driver_queue(), "multiple-document-handling=separate-documents-uncollated-copies");
    TempDir dir;
    std::string document = write_pdf_document(dir.path(), mixed_pages());
    SessionOptions run = document_run(dir, document, {"-n", "2", "--sheets=2-3", "--reverse-backs"});
    run.environment["HOME"] = user.home();
    TerminalSession session(run);
    print_document(session, true);
    ASSERT_TRUE(server.wait_for_jobs(2, step_timeout)) << server.log();
    std::vector<std::string> received = server.received();
    std::vector<PageSeen> fronts = read_pages(side_file(received[0], dir, "fronts.pdf"));
    std::vector<PageSeen> backs = read_pages(side_file(received[1], dir, "backs.pdf"));
    EXPECT_EQ(texts_of(fronts), (std::vector<std::string>{"pagina 3", "pagina 5", "pagina 3", "pagina 5"}))
        << describe(fronts);
    EXPECT_EQ(texts_of(backs), (std::vector<std::string>{"", "pagina 4", "", "pagina 4"})) << describe(backs);
}

TEST(PdfDocumentE2E, DriverlessPrinterGetsTheFrontsThenTheBacks)
{
    SKIP_WITHOUT_PRIVATE_NAMESPACES();
    DriverlessStack stack;
    auto& [server, printer, queue] = stack;
    TempDir dir;
    std::string document = write_pdf_document(dir.path(), mixed_pages());
    TerminalSession session(document_run(dir, document, {}));
    print_document(session, true);
    ASSERT_TRUE(printer.wait_for_jobs(2, step_timeout)) << printer.log() << server.log();
    std::vector<PrinterJob> jobs = printer.jobs();
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(jobs[0].attribute("job-name"), "informe.pdf (faz 1)");
    EXPECT_EQ(jobs[1].attribute("job-name"), "informe.pdf (faz 2)");
    for (const PrinterJob& job : jobs)
        EXPECT_EQ(job.format, "application/pdf");
    EXPECT_EQ(texts_of(read_pages(jobs[0].document)), front_texts);
    EXPECT_EQ(texts_of(read_pages(jobs[1].document)), back_texts);
}

}  // namespace
