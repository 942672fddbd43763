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
#include <map>
#include <string>
#include <vector>

#include "print_session.h"
#include "support/booklet_pages.h"
#include "support/cups_server.h"
#include "support/driverless_queue.h"
#include "support/driverless_stack.h"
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

// Every half of a side holds its page (0: nothing) at the page's place.
void expect_halves(const PdfPage& side, const std::vector<PdfPage>& document, const std::array<PaperArea, 2>& halves,
                   const std::array<int, 2>& pages, const std::map<int, PagePlace>& places, const std::string& what)
{
    for (std::size_t half = 0; half < 2; ++half) {
        const std::vector<PdfWord> words = words_in(side, halves[half]);
        const std::string name = what + (half == 0 ? ", first half: page " : ", second half: page ") +
                                 std::to_string(pages[half]);
        if (pages[half] == 0)
            EXPECT_TRUE(words.empty()) << name << ": a blank half with words";
        else
            expect_placed_page(words, document[static_cast<std::size_t>(pages[half] - 1)], places.at(pages[half]),
                               name);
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
    const std::array<PaperArea, 2> halves{PaperArea{0, 0, width / 2, length},
                                          PaperArea{width / 2, 0, width / 2, length}};
    // Each page upright in its half of 420.945 x 595.28, scaled to fit
    // the half's width or its length, whichever is nearer, and centred
    // the other way.
    const std::map<int, PagePlace> places{
        // Letter, 612 x 792, on the right: 420.945 / 612 = 0.687819 (595.28 /
        // 792 = 0.7516 would not fit across), 544.7524 long, 25.2638 down.
        {1, {420.945, 25.2638, 0.687819, 0}},
        // A4 across, 842 x 595, on the left: 420.945 / 842 = 0.499935,
        // 297.4611 long, (595.28 - 297.4611) / 2 = 148.9094 down.
        {2, {0, 148.9094, 0.499935, 0}},
        // A5, 420 x 595, on the right: 595.28 / 595 = 1.000471 (420.945 /
        // 420 = 1.00225 would not fit down), 420.1976 wide, centred
        // 0.3737 into its half.
        {3, {421.3187, 0, 1.000471, 0}},
        // Letter turned by its /Rotate, 792 x 612 as shown, on the left:
        // 420.945 / 792 = 0.531496, 325.2757 long, 135.0022 down.
        {4, {0, 135.0022, 0.531496, 0}},
        // Legal, 612 x 1008, on the right: 595.28 / 1008 = 0.590556,
        // 361.42 wide, (420.945 - 361.42) / 2 = 29.7625 into its half.
        {5, {450.7075, 0, 0.590556, 0}},
    };
    for (std::size_t side = 0; side < sides.size(); ++side) {
        EXPECT_NEAR(sides[side].width, width, 0.01);
        EXPECT_NEAR(sides[side].height, length, 0.01);
        const std::array<int, 4>& sheet = sheets[side / 2];
        const std::array<int, 2> on_side = side % 2 ? std::array<int, 2>{sheet[2], sheet[3]}
                                                    : std::array<int, 2>{sheet[0], sheet[1]};
        expect_halves(sides[side], pages, halves, on_side, places,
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
    DriverlessStack stack;
    auto& [server, printer, queue] = stack;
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
    // Each page across its half of 576 x 378, its width down the sheet,
    // scaled to fit the half's 378 or its 576, whichever is nearer, and
    // centred the other way. Turned clockwise (a front's), the page's top
    // left is at the top of the half, right of its middle by half the
    // page's length; the other way (a back's), at the half's bottom, left
    // of its middle (x 306) by as much.
    const std::map<int, PagePlace> places{
        // Letter, 612 x 792, below: 378 / 612 = 0.617647, 489.1765 long,
        // x 306 + 244.5882.
        {1, {550.5882, 396, 0.617647, 1}},
        // A5, 420 x 595, below: 378 / 420 = 0.9, 535.5 long, x 306 + 267.75.
        {3, {573.75, 396, 0.9, 1}},
        // A4 across, 842 x 595, below: 378 / 842 = 0.448931, 267.114 long,
        // x 306 - 133.557, y 396 + 378.
        {2, {172.443, 774, 0.448931, 3}},
        // Legal, 612 x 1008, above: 576 / 1008 = 0.571429 (378 / 612 =
        // 0.6176 would not fit across), 349.7143 wide down the sheet: y 18
        // + 378 / 2 + 174.8571, x at the half's left.
        {5, {18, 381.8571, 0.571429, 3}},
        // Letter turned by its /Rotate, 792 x 612 as shown, below: 378 /
        // 792 = 0.477273, 292.0909 long, x 306 - 146.0455, y 774.
        {4, {159.9545, 774, 0.477273, 3}},
    };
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
                expect_halves(sides[at], pages, {upper, lower}, {sheet[0], sheet[1]}, places, what);
            else  // turned end over end: the left page at the bottom
                expect_halves(sides[at], pages, {upper, lower}, {sheet[3], sheet[2]}, places, what);
        }
    }
}

}  // namespace
