// A booklet's print stage with a printer in memory: the progress counts
// the sides of the sheets sent (the bar, the sheets left, the percentage),
// the side field shows the side of the sheet being drawn whichever page
// file a page comes from, and what is to be printed counts the page
// files' lines and the booklet's sheets.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "console/console.h"
#include "pagination/split_document.h"
#include "pagination/split_pdf.h"
#include "print_checks.h"
#include "program/document_check.h"
#include "program/run_program.h"
#include "run/run_state.h"
#include "support/pdf_documents.h"
#include "support/run_fixture.h"

namespace {

// What the print screen showed when the printer got bytes.
struct Shown {
    std::string job;
    char side;
    std::string remaining;
    std::string percent;
    std::string bar;
    std::string lines, pages;  // what is to be printed
};

class BookletProgress : public PrinterRun {
protected:
    // What the print screen shows whenever the printer gets bytes, and as
    // each job ends.
    void watch()
    {
        printer->on_write = [this](const PrintJob& job) { look(job); };
        printer->on_finish = [this](const PrintJob& job) {
            look(job);
            at_end.push_back(shown.back());
        };
    }
    void look(const PrintJob& job)
    {
        const ScreenImage& screen = console_screen();
        shown.push_back({job.title, static_cast<char>(image_cell(screen, 43, 17).character),
                         cells_text(screen, 47, 18, 5), cells_text(screen, 49, 19, 6), bar_cells(screen),
                         cells_text(screen, 42, 7, 4), cells_text(screen, 42, 8, 5)});
    }

    std::vector<Shown> shown;
    std::vector<Shown> at_end;
};

// Eight pages of 72 lines (576 lines written, four back pages): two sheets,
// four sides, a side a quarter of the progress.
TEST_F(BookletProgress, CountsTheSidesOfTheSheets)
{
    printer->takes_text = false;
    printer->has_paper = true;
    printer->paper = Paper{"na_letter_8.5x11in", 612, 792, 18, 18, 18, 18};
    set_options([](RunOptions& o) { o.booklet = true; });
    open_document(numbered_lines(7 * 66 + 10));
    split_document();
    watch();
    ASSERT_EQ(run_stage(print_and_finish), 0) << out;
    ASSERT_EQ(printer->jobs.size(), 2u);

    std::set<std::string> percents;
    for (const Shown& s : shown) {
        EXPECT_EQ(s.side, s.job == "NOTA.TXT (faz 1)" ? '1' : '2') << s.job << " at " << s.percent;
        percents.insert(s.percent);
    }
    for (const std::string& percent : percents)
        EXPECT_TRUE(percent == "0.00  " || percent == "25.00 " || percent == "50.00 " || percent == "75.00 " ||
                    percent == "100.00")
            << "\"" << percent << "\" is not a whole number of sides";
    ASSERT_EQ(at_end.size(), 2u);
    // After the fronts: half the sides, one sheet of two left, 15 cells.
    EXPECT_EQ(at_end[0].percent, "50.00 ");
    EXPECT_EQ(at_end[0].remaining, "1    ");
    EXPECT_EQ(at_end[0].bar, expected_bar(15));
    EXPECT_EQ(at_end[1].percent, "100.00");
    EXPECT_EQ(at_end[1].remaining, "0    ");
    EXPECT_EQ(at_end[1].bar, expected_bar(30));
    EXPECT_EQ(printer->jobs[0].media, "na_letter_8.5x11in");
    // What is to be printed: the page files' lines and the booklet's
    // sheets, on both sides.
    for (const Shown& s : at_end) {
        EXPECT_EQ(s.lines, "576 ");
        EXPECT_EQ(s.pages, "2    ");
    }
}

// A PDF document of eight pages as a booklet: the same four sides, counted
// as they go out with the PDF; the sheets drawn for the printer's paper,
// which each job names (a PDF document's own pages name none).
TEST_F(BookletProgress, CountsTheSidesOfAPdfDocumentsSheets)
{
    open_document(drawn_pdf(8), "informe.pdf");
    set_options([](RunOptions& o) { o.booklet = true; });
    ASSERT_EQ(check_document(), "");
    split_pdf_document();
    printer->takes_text = false;
    printer->has_paper = true;
    printer->paper = Paper{"iso_a4_210x297mm", 595.28, 841.89, 18, 18, 18, 18};
    watch();
    ASSERT_EQ(run_stage(print_and_finish), 0) << out;
    ASSERT_EQ(printer->jobs.size(), 2u);
    for (const PrintJob& job : printer->jobs)
        EXPECT_EQ(job.media, "iso_a4_210x297mm") << job.title;
    // Before the first side is out the image still shows its own "xx %".
    for (const Shown& s : shown)
        EXPECT_TRUE(s.percent == "xx %  " || s.percent == "25.00 " || s.percent == "50.00 " ||
                    s.percent == "75.00 " || s.percent == "100.00")
            << "\"" << s.percent << "\" is not a whole number of sides";
    ASSERT_EQ(at_end.size(), 2u);
    EXPECT_EQ(at_end[0].percent, "50.00 ");
    EXPECT_EQ(at_end[0].remaining, "1    ");
    EXPECT_EQ(at_end[0].side, '1');
    EXPECT_EQ(at_end[1].percent, "100.00");
    EXPECT_EQ(at_end[1].remaining, "0    ");
    EXPECT_EQ(at_end[1].side, '2');
}

}  // namespace
