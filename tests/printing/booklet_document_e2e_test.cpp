// A PDF document as a booklet in the real program: its own pages, never
// drawn again, each placed as a whole on the booklet's sheets, scaled to
// fit its half and centred in it, upright in the half of the sheet turned
// landscape. Read back with pdftotext -bbox, every half holds its page's
// words, each at its box on the page carried over by the fit (the text of
// the half is the page's, at the page's own places), blank halves where
// the padding is. The documents hold pages of other sizes and one turned
// by its /Rotate (the print server's text filter and qpdf make them).
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "print_session.h"
#include "support/booklet_pages.h"
#include "support/cups_server.h"
#include "support/driverless_queue.h"
#include "support/e2e_run.h"
#include "support/ipp_everywhere_printer.h"
#include "support/pdf_documents.h"
#include "support/pdf_words.h"

namespace {

namespace fs = std::filesystem;

// Five pages of other sizes and orientations: Letter, A4 landscape, A5,
// Letter turned a quarter by its /Rotate, Legal. Padded to 8: sheet 0
// carries 8 (blank) and 1, then 2 and 7 (blank); sheet 1, 6 (blank) and 3,
// then 4 and 5.
std::vector<PageSpec> mixed_pages()
{
    return {{"pagina uno", "Letter"},
            {"pagina dos", "A4", true},
            {"pagina tres", "A5"},
            {"pagina cuatro", "Letter", false, 90},
            {"pagina cinco", "Legal"}};
}
const std::vector<std::array<int, 4>> sheets{{0, 1, 2, 0}, {0, 3, 4, 5}};

// Every half of a side holds its page (0: nothing).
void expect_halves(const PdfPage& side, const std::vector<PdfPage>& document,
                   const std::array<std::pair<PaperArea, int>, 2>& halves, const std::array<int, 2>& pages,
                   const std::string& what)
{
    for (std::size_t half = 0; half < 2; ++half) {
        const auto& [area, turns] = halves[half];
        const std::vector<PdfWord> words = words_in(side, area);
        const std::string name = what + (half == 0 ? ", first half: page " : ", second half: page ") +
                                 std::to_string(pages[half]);
        if (pages[half] == 0)
            EXPECT_TRUE(words.empty()) << name << ": a blank half with words";
        else
            expect_placed_page(words, document[static_cast<std::size_t>(pages[half] - 1)], area, turns, name);
    }
}

// The document's pages as pdftotext reads them, each its size as shown:
// pdftotext gives a page turned by its /Rotate its words as shown but its
// size before the turn.
std::vector<PdfPage> shown_pages(const std::string& path)
{
    std::vector<PdfPage> pages = read_pdf_words(path);
    const std::vector<PageSeen> seen = read_pages(path);
    for (std::size_t at = 0; at < pages.size() && at < seen.size(); ++at)
        if (seen[at].rotate % 180 != 0)
            std::swap(pages[at].width, pages[at].height);
    return pages;
}

// The fonts a PDF uses, as pdffonts lists them (its first column).
std::vector<std::string> fonts_of(const std::string& path)
{
    CommandOutput listed = run_command({"pdffonts", path});
    std::vector<std::string> fonts;
    std::size_t line = listed.out.find('\n', listed.out.find("----"));
    while (line != std::string::npos && line + 1 < listed.out.size()) {
        std::size_t end = listed.out.find('\n', line + 1);
        std::string row = listed.out.substr(line + 1, end - line - 1);
        fonts.push_back(row.substr(0, row.find(' ')));
        line = end;
    }
    return fonts;
}

TEST(BookletDocumentE2E, OutputPlacesEachPageInItsHalfOfALandscapeSheet)
{
    CupsServer server;
    server.stop();
    TempDir dir;
    const std::string document = write_pdf_document(dir.path(), mixed_pages());
    const std::string output = (dir.path() / "folleto.pdf").string();
    SessionOptions run = document_run(dir, document, {"--booklet", "--output", output});
    run.environment["PAPERSIZE"] = "a4";
    TerminalSession session(run);
    pass_splash(session);
    ASSERT_EQ(session.wait_exit(step_timeout), 0) << session.standard_output() << session.screen_text();
    EXPECT_EQ(session.standard_output(), "Listo jefe!\n");

    EXPECT_EQ(qpdf_check_problems(output), "");
    const std::vector<PdfPage> pages = shown_pages(document);
    const std::vector<PdfPage> sides = read_pdf_words(output);
    ASSERT_EQ(sides.size(), 4u);
    // A4 turned landscape, without margins: two halves side by side.
    const double width = 841.89, length = 595.28;
    const std::array<std::pair<PaperArea, int>, 2> halves{
        std::pair{PaperArea{0, 0, width / 2, length}, 0}, std::pair{PaperArea{width / 2, 0, width / 2, length}, 0}};
    for (std::size_t side = 0; side < sides.size(); ++side) {
        EXPECT_NEAR(sides[side].width, width, 0.01);
        EXPECT_NEAR(sides[side].height, length, 0.01);
        const std::array<int, 4>& sheet = sheets[side / 2];
        const std::array<int, 2> on_side = side % 2 ? std::array<int, 2>{sheet[2], sheet[3]}
                                                    : std::array<int, 2>{sheet[0], sheet[1]};
        expect_halves(sides[side], pages, halves, on_side,
                      "sheet " + std::to_string(side / 2 + 1) + (side % 2 ? " back" : " front"));
    }
    // Never drawn again: the document's own fonts, none of the program's.
    EXPECT_EQ(fonts_of(output), fonts_of(document));
}

// To a printer, as for a text: the sheet upright, its halves one above
// the other, each page turned a quarter; the backs turned end over end.
TEST(BookletDocumentE2E, DriverlessPrinterGetsUprightSheetsWithThePagesTurnedInTheirHalves)
{
    SKIP_WITHOUT_PRIVATE_NAMESPACES();
    CupsServer server;
    IppEverywherePrinter printer;
    DriverlessQueue queue(server, printer);
    server.make_default(queue.name());
    TempDir dir;
    const std::string document = write_pdf_document(dir.path(), mixed_pages());
    TerminalSession session(document_run(dir, document, {"--booklet"}));
    pass_splash(session);
    print_both_sides(session);
    ASSERT_EQ(session.wait_exit(step_timeout), 0) << session.standard_output() << session.screen_text();
    ASSERT_TRUE(printer.wait_for_jobs(2, step_timeout)) << printer.log() << server.log();
    std::vector<PrinterJob> jobs = printer.jobs();
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(jobs[0].attribute("job-name"), "informe.pdf (faz 1)");
    EXPECT_EQ(jobs[1].attribute("job-name"), "informe.pdf (faz 2)");

    // The printer's Letter with 18 pt all round.
    const PaperArea upper{18, 18, 576, 378}, lower{18, 396, 576, 378};
    const std::vector<PdfPage> pages = shown_pages(document);
    for (std::size_t job = 0; job < 2; ++job) {
        EXPECT_EQ(jobs[job].format, "application/pdf");
        EXPECT_EQ(qpdf_check_problems(jobs[job].document), "");
        const std::vector<PdfPage> sides = read_pdf_words(jobs[job].document);
        ASSERT_EQ(sides.size(), 2u);
        for (std::size_t at = 0; at < 2; ++at) {
            EXPECT_NEAR(sides[at].width, 612, 0.5);
            EXPECT_NEAR(sides[at].height, 792, 0.5);
            const std::array<int, 4>& sheet = sheets[at];
            const std::string what = std::string(job == 0 ? "front " : "back ") + std::to_string(at + 1);
            if (job == 0)  // the left page on top
                expect_halves(sides[at], pages, {std::pair{upper, 1}, std::pair{lower, 1}}, {sheet[0], sheet[1]},
                              what);
            else  // turned end over end: the left page at the bottom
                expect_halves(sides[at], pages, {std::pair{upper, 3}, std::pair{lower, 3}}, {sheet[3], sheet[2]},
                              what);
        }
    }
}

}  // namespace
