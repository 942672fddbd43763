// The plan from below: which jobs, which pages in which order, for one
// side, fronts and backs, more fronts than backs with the backs reversed,
// and a file of the sheets in sheet order; a booklet's sides, two pages
// each in their halves. And the run asks the printer for its destination
// once, however many sides it prints.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "pagination/split_document.h"
#include "plan_notation.h"
#include "print_checks.h"
#include "printing/print_plan.h"
#include "program/run_program.h"

namespace {

struct PlanCase {
    const char* what;
    int fronts, backs;
    bool reverse_backs;
    bool sheet_order;
    std::vector<std::string> titles;
    std::vector<std::string> pages;  // one entry a job
};

// Shown by its name when a case fails.
void PrintTo(const PlanCase& c, std::ostream* out) { *out << c.what; }

class Plans : public ::testing::TestWithParam<PlanCase> {};

TEST_P(Plans, ListTheJobsAndTheirPagesInOrder)
{
    const PlanCase& c = GetParam();
    PlanRequest request{"carta.txt", JobFormat::pdf, c.reverse_backs, c.sheet_order, 72};
    PrintPlan plan = plan_print(index_of(c.fronts, c.backs), request);
    ASSERT_EQ(plan.jobs.size(), c.pages.size());
    for (std::size_t job = 0; job < plan.jobs.size(); ++job) {
        EXPECT_EQ(plan.jobs[job].title, c.titles[job]);
        EXPECT_EQ(plan.jobs[job].format, JobFormat::pdf);
        EXPECT_EQ(pages_of(plan.jobs[job]), c.pages[job]) << "job " << job;
    }
    // The blank page is not counted.
    EXPECT_EQ(planned_lines(plan), 72 * (c.fronts + c.backs));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Plans,
    ::testing::Values(
        PlanCase{"OneSideOnly", 1, 0, false, false, {"carta.txt (faz 1)"}, {"F1"}},
        PlanCase{"OneSideOnlyReversed", 1, 0, true, false, {"carta.txt (faz 1)"}, {"F1"}},
        PlanCase{"FrontsAndBacks", 3, 3, false, false, {"carta.txt (faz 1)", "carta.txt (faz 2)"},
                 {"F1 F2 F3", "B1 B2 B3"}},
        PlanCase{"OneFrontMore", 3, 2, false, false, {"carta.txt (faz 1)", "carta.txt (faz 2)"},
                 {"F1 F2 F3", "B1 B2"}},
        PlanCase{"ReversedAsMany", 2, 2, true, false, {"carta.txt (faz 1)", "carta.txt (faz 2)"},
                 {"F1 F2", "B2 B1"}},
        PlanCase{"ReversedOneFrontMore", 4, 3, true, false, {"carta.txt (faz 1)", "carta.txt (faz 2)"},
                 {"F1 F2 F3 F4", "-72 B3 B2 B1"}},
        PlanCase{"SheetOrder", 3, 3, false, true, {""}, {"F1 B1 F2 B2 F3 B3"}},
        PlanCase{"SheetOrderOneFrontMore", 3, 2, false, true, {""}, {"F1 B1 F2 B2 F3"}},
        PlanCase{"SheetOrderIgnoresReverse", 2, 1, true, true, {""}, {"F1 B1 F2"}}),
    [](const auto& info) { return std::string(info.param.what); });

// ---- Booklets ----

// A booklet job's sides in short, " | " between sides: "f" or "b" for a
// front or a back, then each page as its number in the document ("-" a
// blank page) at its half: L and R side by side, T and B one above the
// other, each followed by its quarter turns.
std::string sides_of(const PlannedJob& job)
{
    std::string text;
    for (const PlannedPage& page : job.pages) {
        if (page.shares_side) {
            text += ' ';
        } else {
            text += (text.empty() ? "" : " | ") + std::string(page.on_back ? "b " : "f ");
        }
        if (page.blank()) {
            text += "-";
        } else {
            const FilePage& file_page = std::get<FilePage>(page.kind);
            bool front = file_page.file == PageFile::fronts;
            auto at = (file_page.offset - (front ? 0 : 500)) / 1000;
            text += std::to_string(front ? 2 * at + 1 : 2 * at + 2);
            EXPECT_EQ(file_page.lines, 72);
        }
        const Placement& p = page.placement;
        auto is = [&p](double left, double top, double width, double height) {
            return p.left == left && p.top == top && p.width == width && p.height == height;
        };
        text += is(0, 0, 0.5, 1) ? "@L" : is(0.5, 0, 0.5, 1) ? "@R" : is(0, 0, 1, 0.5) ? "@T" : is(0, 0.5, 1, 0.5) ? "@B" : "@?";
        text += std::to_string(p.quarter_turns);
    }
    return text;
}

struct BookletCase {
    const char* what;
    int pages;  // the page files hold pages 1, 3, 5... and 2, 4, 6...
    int signature_sheets;
    bool reverse_backs;
    bool sheet_order;  // and drawn landscape
    int sheets;
    std::vector<std::string> titles;
    std::vector<std::string> sides;  // one entry a job
};
void PrintTo(const BookletCase& c, std::ostream* out) { *out << c.what; }

class BookletPlans : public ::testing::TestWithParam<BookletCase> {};

TEST_P(BookletPlans, LayTwoPagesASideInTheirHalves)
{
    const BookletCase& c = GetParam();
    PlanRequest request{"carta.txt", JobFormat::pdf, c.reverse_backs, c.sheet_order, 72};
    request.landscape_sheets = c.sheet_order;
    const SheetPlan sheets =
        plan_sheets(index_of((c.pages + 1) / 2, c.pages / 2), {.booklet = true, .signature_sheets = c.signature_sheets});
    PrintPlan plan = plan_print(sheets, request);
    EXPECT_EQ(sheets.booklet_sheets(), c.sheets);
    ASSERT_EQ(plan.jobs.size(), c.sides.size());
    std::size_t sides = 0;
    for (std::size_t job = 0; job < plan.jobs.size(); ++job) {
        EXPECT_EQ(plan.jobs[job].title, c.titles[job]);
        EXPECT_EQ(sides_of(plan.jobs[job]), c.sides[job]) << "job " << job;
        sides += static_cast<std::size_t>(std::count(c.sides[job].begin(), c.sides[job].end(), '|') + 1);
    }
    EXPECT_EQ(planned_sides(plan), static_cast<std::int64_t>(sides));
    EXPECT_EQ(planned_lines(plan), 72 * c.pages) << "a blank page is not counted";
}

// To a printer the sheets are drawn upright: the landscape sheet turned a
// quarter clockwise, its left half on top, each page turned a quarter;
// each back turned end over end (the stack goes back in turned on the
// sheet's long edge, a booklet turns on its short one), so its left page
// (always the side's first) is at the bottom, turned three quarters. In a file, the sheets lie
// landscape, every page upright.
INSTANTIATE_TEST_SUITE_P(
    Cases, BookletPlans,
    ::testing::Values(
        BookletCase{"OnePageHasNoBacks", 1, 0, false, false, 1, {"carta.txt (faz 1)"}, {"f -@T1 1@B1"}},
        BookletCase{"ThreePages",
                    3,
                    0,
                    false,
                    false,
                    1,
                    {"carta.txt (faz 1)", "carta.txt (faz 2)"},
                    {"f -@T1 1@B1", "b 2@B3 3@T3"}},
        BookletCase{"EightPages",
                    8,
                    0,
                    false,
                    false,
                    2,
                    {"carta.txt (faz 1)", "carta.txt (faz 2)"},
                    {"f 8@T1 1@B1 | f 6@T1 3@B1", "b 2@B3 7@T3 | b 4@B3 5@T3"}},
        BookletCase{"EightPagesBacksReversed",
                    8,
                    0,
                    true,
                    false,
                    2,
                    {"carta.txt (faz 1)", "carta.txt (faz 2)"},
                    {"f 8@T1 1@B1 | f 6@T1 3@B1", "b 4@B3 5@T3 | b 2@B3 7@T3"}},
        // A back of blanks still goes out among the others.
        BookletCase{"FivePagesInOnes",
                    5,
                    1,
                    false,
                    false,
                    2,
                    {"carta.txt (faz 1)", "carta.txt (faz 2)"},
                    {"f 4@T1 1@B1 | f -@T1 5@B1", "b 2@B3 3@T3 | b -@B3 -@T3"}},
        BookletCase{"SheetOrder", 3, 0, false, true, 1, {""}, {"f -@L0 1@R0 | b 2@L0 3@R0"}},
        BookletCase{"SheetOrderOnePageKeepsItsBack", 1, 0, false, true, 1, {""}, {"f -@L0 1@R0 | b -@L0 -@R0"}},
        BookletCase{"SheetOrderIgnoresReverse",
                    8,
                    0,
                    true,
                    true,
                    2,
                    {""},
                    {"f 8@L0 1@R0 | b 2@L0 7@R0 | f 6@L0 3@R0 | b 4@L0 5@R0"}},
        BookletCase{"SheetOrderInSignatures",
                    10,
                    2,
                    false,
                    true,
                    3,
                    {""},
                    {"f 8@L0 1@R0 | b 2@L0 7@R0 | f 6@L0 3@R0 | b 4@L0 5@R0 | f -@L0 9@R0 | b 10@L0 -@R0"}}),
    [](const auto& info) { return std::string(info.param.what); });

// A range of sheets counts the booklet's sheets, across its signatures;
// each side's job carries the copies; the document's sheets are the
// booklet's, four pages each.
TEST(BookletPlan, TakesTheRangeOfItsSheetsAndTheCopies)
{
    PlanRequest request{"carta.txt", JobFormat::pdf, true, false, 72};
    request.copies = 2;
    const SheetPlan sheets = plan_sheets(index_of(10, 10), {.sheets = {3, 5}, .booklet = true, .signature_sheets = 2});
    PrintPlan plan = plan_print(sheets, request);
    EXPECT_EQ(sheets.booklet_sheets(), 3);
    ASSERT_EQ(plan.jobs.size(), 2u);
    EXPECT_EQ(sides_of(plan.jobs[0]), "f 16@T1 9@B1 | f 14@T1 11@B1 | f 20@T1 17@B1");
    EXPECT_EQ(sides_of(plan.jobs[1]), "b 18@B3 19@T3 | b 12@B3 13@T3 | b 10@B3 15@T3");
    for (const PlannedJob& job : plan.jobs)
        EXPECT_EQ(job.ticket.copies, 2);

    EXPECT_EQ(document_sheets(index_of(10, 10), true), 5);
    EXPECT_EQ(document_sheets(index_of(5, 4), true), 3);
    EXPECT_EQ(document_sheets(index_of(1, 0), true), 1);
    EXPECT_TRUE(sheets_within(index_of(5, 4), {3, 3}, true));
    EXPECT_FALSE(sheets_within(index_of(5, 4), {3, 4}, true));
}

// A printer reloaded end over end turns each back itself: the booklet's
// backs are drawn upright again, as for a printer that prints both sides.
TEST(BookletPlan, BacksTurnedOnceMoreForAPrinterReloadedEndOverEnd)
{
    PlanRequest request{"carta.txt", JobFormat::pdf, false, false, 72};
    request.rotate_backs = true;
    PrintPlan plan = plan_print(index_of(4, 4), request, {.booklet = true});
    ASSERT_EQ(plan.jobs.size(), 2u);
    EXPECT_EQ(sides_of(plan.jobs[0]), "f 8@T1 1@B1 | f 6@T1 3@B1");
    EXPECT_EQ(sides_of(plan.jobs[1]), "b 2@T1 7@B1 | b 4@T1 5@B1");
}

struct DestinationCase {
    const char* what;
    int document_lines;
    std::size_t jobs;
};

// Shown by its name when a case fails.
void PrintTo(const DestinationCase& c, std::ostream* out) { *out << c.what; }

class DestinationOfTheRun : public PrinterRun, public ::testing::WithParamInterface<DestinationCase> {};

TEST_P(DestinationOfTheRun, IsAskedForOnceAndKept)
{
    open_document(numbered_lines(GetParam().document_lines));
    split_document();
    printer->destination = "oficina";
    ASSERT_EQ(run_stage(print_and_finish), 0) << out;
    EXPECT_EQ(printer->jobs.size(), GetParam().jobs);
    EXPECT_EQ(printer->destination_asks, 1);
    EXPECT_EQ(run_setup.destination, "oficina");
}

INSTANTIATE_TEST_SUITE_P(Sides, DestinationOfTheRun,
                         ::testing::Values(DestinationCase{"OneSide", 10, 1},
                                           DestinationCase{"BothSides", 150, 2}),
                         [](const auto& info) { return std::string(info.param.what); });

// ---- The totals on the print screen, known before the jobs are ----

struct TotalsCase {
    const char* what;
    int fronts, backs;
    bool booklet;
    bool sheet_order;
    DocumentKind document;
    SheetRange sheets;
};
void PrintTo(const TotalsCase& c, std::ostream* out) { *out << c.what; }

class PlanTotalsOfSheets : public ::testing::TestWithParam<TotalsCase> {};

// The print screen shows its totals before the destination is known: those
// of the sheets must be what the jobs then send, whatever the printer's
// paper path, and a booklet's sides are counted as its jobs hold them (no
// backs' job when every back is blank, except in sheet order).
TEST_P(PlanTotalsOfSheets, AreThoseOfTheJobsForAnyPaperPath)
{
    const TotalsCase& c = GetParam();
    const PageIndex index = index_of(c.fronts, c.backs);
    const SheetPlan sheets = plan_sheets(index, {.sheets = c.sheets, .booklet = c.booklet, .document = c.document});
    const PlanTotals totals = plan_totals(sheets, c.sheet_order);
    for (bool reverse : {false, true})
        for (bool rotate : {false, true}) {
            PlanRequest request{"carta.txt", JobFormat::pdf, reverse, c.sheet_order, 72};
            request.rotate_backs = rotate;
            const PrintPlan plan = plan_print(sheets, request);
            EXPECT_EQ(totals.lines, planned_lines(plan)) << reverse << rotate;
            EXPECT_EQ(totals.document_pages, planned_document_pages(plan)) << reverse << rotate;
            // As the split screen counts them: a text's back pages, a PDF
            // document's fronts.
            std::int32_t sheet_count = planned_backs(plan);
            for (const PlannedJob& job : plan.jobs)
                sheet_count += static_cast<std::int32_t>(
                    std::count_if(job.pages.begin(), job.pages.end(), [](const PlannedPage& page) {
                        return std::holds_alternative<DocumentPage>(page.kind) && !page.on_back;
                    }));
            if (c.booklet)
                sheet_count = sheets.booklet_sheets();
            EXPECT_EQ(totals.sheets, sheet_count) << reverse << rotate;
            EXPECT_EQ(totals.sides, c.booklet ? planned_sides(plan) : 0) << reverse << rotate;
        }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlanTotalsOfSheets,
    ::testing::Values(TotalsCase{"TextFrontsAndBacks", 3, 3, false, false, DocumentKind::text, {}},
                      TotalsCase{"TextOneFrontMore", 3, 2, false, false, DocumentKind::text, {}},
                      TotalsCase{"TextRange", 5, 4, false, false, DocumentKind::text, {2, 5}},
                      TotalsCase{"TextToAFile", 3, 2, false, true, DocumentKind::text, {}},
                      TotalsCase{"PdfDocument", 3, 2, false, false, DocumentKind::pdf, {}},
                      TotalsCase{"PdfDocumentRange", 5, 4, false, false, DocumentKind::pdf, {2, 3}},
                      TotalsCase{"BookletOfTwoPages", 1, 1, true, false, DocumentKind::text, {}},
                      TotalsCase{"BookletOfOnePage", 1, 0, true, false, DocumentKind::text, {}},
                      TotalsCase{"BookletOfOnePageToAFile", 1, 0, true, true, DocumentKind::text, {}},
                      TotalsCase{"BookletOfSevenPages", 4, 3, true, false, DocumentKind::text, {}},
                      TotalsCase{"BookletRange", 6, 6, true, false, DocumentKind::pdf, {2, 3}}),
    [](const testing::TestParamInfo<TotalsCase>& info) { return info.param.what; });

}  // namespace
