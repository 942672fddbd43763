// The real program printing to a driverless queue (lpadmin -m everywhere)
// of a private print server, in front of the print server's own IPP
// Everywhere printer: what the printer receives for each side, read back
// from the documents it keeps. A printer that takes PDF gets two PDF
// documents, the fronts and then the backs, each page's words at their
// cells on the queue's paper; a printer that takes only raster gets the
// same pages as raster, made by the server's filters (Apple raster: the
// test printer takes PWG raster too, but the server sends Apple raster
// where a printer takes it).
//
// What each side's job asks of the printer, on a queue with no defaults
// of its administrator's: media-col (the queue's paper and margins),
// output-bin face-down, print-color-mode monochrome, print-quality normal,
// which are the queue's own choices and are left unchecked here; and what
// the program pins (sides, copies, collated copies, no scaling), which
// driverless_ticket_e2e_test.cpp checks against defaults that say otherwise.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "print_session.h"
#include "side_pages.h"
#include "support/driverless_stack.h"
#include "support/pdf_words.h"
#include "support/raster_document.h"

namespace {

// The document's 150 lines on the layout's default page: the first front
// holds lines 1-66, the second 133-150, the back 67-132.
constexpr int document_lines = 150;
const std::vector<SidePage> fronts = {{1, 66}, {133, 150}};
const std::vector<SidePage> backs = {{67, 132}};

// Runs the program on the document through both sides to its end, printing
// to the stack's queue, the server's default; true once the printer has
// processed both sides' jobs.
void print_document(const DriverlessStack& stack)
{
    TempDir dir;
    TerminalSession session(run_options(dir, document_lines));
    pass_splash_and_layout(session, step_timeout);
    print_both_sides(session);
    ASSERT_EQ(session.wait_exit(step_timeout), 0) << session.standard_output() << session.screen_text();
    EXPECT_EQ(session.standard_output(), "Listo jefe!\n");
    ASSERT_TRUE(stack.printer.wait_for_jobs(2, step_timeout)) << stack.printer.log() << stack.server.log();
}

// The two jobs the printer got: the fronts, then the backs, each named
// after the document and its side, in the format the printer takes.
std::vector<PrinterJob> side_jobs(const IppEverywherePrinter& printer, const std::string& format)
{
    std::vector<PrinterJob> jobs = printer.jobs();
    EXPECT_EQ(jobs.size(), 2u);
    if (jobs.size() != 2)
        return {};
    EXPECT_EQ(jobs[0].attribute("job-name"), "DOC.TXT (faz 1)");
    EXPECT_EQ(jobs[1].attribute("job-name"), "DOC.TXT (faz 2)");
    for (const PrinterJob& job : jobs)
        EXPECT_EQ(job.format, format) << job.document;
    EXPECT_EQ(printer.documents().size(), 2u);
    return jobs;
}

// ---- A printer that takes PDF ----

struct PaperCase {
    const char* name;
    std::vector<std::string> queue_defaults;
    double width, length;  // points
    double side_margin, end_margin;
};
void PrintTo(const PaperCase& c, std::ostream* out) { *out << c.name; }

class DriverlessPdfE2E : public testing::TestWithParam<PaperCase> {};

TEST_P(DriverlessPdfE2E, GetsFrontsThenBacksAsPdfWithEveryLineAtItsCell)
{
    SKIP_WITHOUT_PRIVATE_NAMESPACES();
    const PaperCase& c = GetParam();
    DriverlessStack stack({}, c.queue_defaults);
    print_document(stack);
    std::vector<PrinterJob> jobs = side_jobs(stack.printer, "application/pdf");
    ASSERT_EQ(jobs.size(), 2u);
    const PrinterPaper paper{c.width, c.length, c.side_margin, c.end_margin};
    expect_side(jobs[0].document, fronts, paper, "fronts");
    expect_side(jobs[1].document, backs, paper, "backs");
}

// The printer's own paper is Letter with margins of 6.35 mm all round; on
// A4 it has 3.4 mm at the sides.
INSTANTIATE_TEST_SUITE_P(
    Paper, DriverlessPdfE2E,
    testing::Values(PaperCase{"ThePrintersLetter", {}, 612, 792, 18, 18},
                    PaperCase{"TheQueuesA4", {"media-default=iso_a4_210x297mm"}, 595.28, 841.89, 340 * 72 / 2540.0,
                              18}),
    [](const testing::TestParamInfo<PaperCase>& info) { return info.param.name; });

// ---- A printer that takes only raster ----

// Where a side's page has ink: from within its first line's first cell to
// within its last line's row and the widest line's last cell ("linea " and
// the number's digits).
void expect_ink_of(const RasterPage& page, const SidePage& side, const Grid& grid, const std::string& what)
{
    ASSERT_FALSE(page.blank) << what;
    double first_row_top = grid.top + first_text_row * grid.line_pitch;
    double last_row_top = first_row_top + (side.last_line - side.first_line) * grid.line_pitch;
    int widest = 6 + static_cast<int>(std::to_string(side.last_line).size());
    EXPECT_GE(page.ink_left, grid.left) << what;
    EXPECT_LT(page.ink_left, grid.left + grid.cell_width / 2) << what;
    EXPECT_GE(page.ink_top, first_row_top) << what;
    EXPECT_LT(page.ink_top, first_row_top + grid.line_pitch / 2) << what;
    EXPECT_GT(page.ink_bottom, last_row_top + grid.line_pitch / 2) << what;
    EXPECT_LE(page.ink_bottom, last_row_top + grid.line_pitch) << what;
    EXPECT_GT(page.ink_right, grid.left + (widest - 0.5) * grid.cell_width) << what;
    EXPECT_LE(page.ink_right, grid.left + widest * grid.cell_width) << what;
}

TEST(DriverlessRasterE2E, PrinterTakingOnlyRasterGetsEachSidesPagesAsRaster)
{
    SKIP_WITHOUT_PRIVATE_NAMESPACES();
    DriverlessStack stack({.raster_only = true});
    print_document(stack);
    std::vector<PrinterJob> jobs = side_jobs(stack.printer, "image/urf");
    ASSERT_EQ(jobs.size(), 2u);

    Grid grid = grid_on({612, 792, 18, 18});
    for (auto [job, side, what] : {std::tuple{&jobs[0], &fronts, "fronts"}, std::tuple{&jobs[1], &backs, "backs"}}) {
        RasterDocument raster = read_raster(job->document);
        EXPECT_EQ(raster.sync_word, "UNIR") << what;
        ASSERT_EQ(raster.pages.size(), side->size()) << what;
        for (std::size_t i = 0; i < side->size(); ++i) {
            const RasterPage& page = raster.pages[i];
            std::string name = std::string(what) + " page " + std::to_string(i + 1);
            EXPECT_EQ(page.page_width, 612u) << name;
            EXPECT_EQ(page.page_length, 792u) << name;
            expect_ink_of(page, (*side)[i], grid, name);
        }
    }
}

}  // namespace
