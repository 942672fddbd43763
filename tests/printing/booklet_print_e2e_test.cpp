// --booklet to a printer in the real program. Through a driverless queue
// in front of the print server's own IPP Everywhere printer: the fronts'
// job, the turn-over, the backs' job, as for pages one a side, each side
// an upright page of the printer's paper with its halves one above the
// other, each page turned a quarter; read back from the documents the
// printer keeps, every half holds its page at its cells, and with the
// stack put back as the paper path says (the sheets turned on their long
// edge, or end over end with --rotate-backs; the backs last to first with
// --reverse-backs), each back page lies behind its own front page, upright,
// mirrored across it, in the same half of the sheet. A raw queue, and --text, are refused before anything is
// printed.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "print_session.h"
#include "support/booklet_pages.h"
#include "support/cups_server.h"
#include "support/driverless_queue.h"
#include "support/driverless_stack.h"
#include "support/ipp_everywhere_printer.h"
#include "support/pdf_words.h"
#include "support/run_fixture.h"

namespace {

namespace fs = std::filesystem;

// The default layout: 72 lines of 80 columns, the text in rows 3 to 68.
constexpr int first_text_row = 3, text_lines = 66;
// The printer's Letter, 18 pt of margin all round: what the pages are
// drawn in, upright, and the two halves of the sheet one above the other.
constexpr double paper_width = 612, paper_length = 792, margin = 18;
constexpr double own_width = paper_width - 2 * margin, own_length = paper_length - 2 * margin;
const PaperArea upper{margin, margin, own_width, own_length / 2};
const PaperArea lower{margin, margin + own_length / 2, own_width, own_length / 2};
// A page turned a quarter in a half of 576 x 378 points lies across it:
// scaled by 378 / 576 = 0.65625 (down the sheet, 576 / 756 = 0.7619 would
// not fit), 378 x 496.125, centred 39.9375 from each side of the half. A
// cell 378 / 80 = 4.725 along the sheet, a line 496.125 / 72 = 6.890625
// across it. Turned clockwise its top left is at the half's top right
// (x 18 + 39.9375 + 496.125 = 554.0625); turned the other way, at its
// bottom left (x 57.9375, y at the half's bottom).
CellFrame page_grid(const PaperArea& half, int turns)
{
    return turns == 1 ? grid_on_sheet(554.0625, half.top, 4.725, 6.890625, 1)
                      : grid_on_sheet(57.9375, half.top + half.length, 4.725, 6.890625, 3);
}

// Five pages, the last one of 10 lines: padded to 8, two sheets.
constexpr int document_lines = 4 * text_lines + 10;
int first_line(int page) { return page == 0 ? 0 : (page - 1) * text_lines + 1; }
int last_line(int page) { return std::min(page * text_lines, document_lines); }

// What a side's page shows: the page in its upper half and in its lower
// one, with their turns; 0 a blank page.
struct SidePage {
    int upper_page, upper_turns;
    int lower_page, lower_turns;
};

void expect_side(const PdfPage& side, const SidePage& expected, const std::string& what)
{
    EXPECT_NEAR(side.width, paper_width, 0.5) << what;
    EXPECT_NEAR(side.height, paper_length, 0.5) << what;
    for (auto [area, page, turns, half] : {std::tuple{upper, expected.upper_page, expected.upper_turns, "upper"},
                                           std::tuple{lower, expected.lower_page, expected.lower_turns, "lower"}})
        expect_numbered_lines(words_in(side, area), page_grid(area, turns), first_text_row, first_line(page), last_line(page),
                              what + ", " + half + " half: page " + std::to_string(page));
}

// ---- The sheet in a person's hands ----

// Where a document line is drawn: the centres of its two words, in points
// of the front of its sheet.
struct LineMark {
    int sheet = 0;
    bool back = false;
    double label_x = 0, label_y = 0;    // "linea": cells 0 to 4
    double number_x = 0, number_y = 0;  // its number, from cell 6
    int digits = 0;
};

// How the stack went back in: each sheet turned over on its long edge, or
// end over end.
enum class Reload { long_edge, end_over_end };

// Every document line of a side, its number and its label paired by the
// row they share (a row runs across the page, down the sheet when the page
// is turned a quarter). A back is seen from the front: turned over on its
// long edge, x runs the other way; end over end, y does.
void mark_lines(const PdfPage& side, int sheet, bool back, Reload reload, std::map<int, LineMark>& marks)
{
    auto centre = [](double low, double high) { return (low + high) / 2; };
    for (const PdfWord& number : side.words) {
        if (number.text.find_first_not_of("0123456789") != std::string::npos)
            continue;
        // The nearest label on the number's row: the other half's page has
        // rows level with this one's.
        const PdfWord* row_label = nullptr;
        double nearest = 0;
        for (const PdfWord& label : side.words) {
            if (label.text != "linea")
                continue;
            const bool turned = label.y_max - label.y_min > label.x_max - label.x_min;
            const bool same_row = turned ? std::abs(label.x_min - number.x_min) < 1
                                         : std::abs(label.y_min - number.y_min) < 1;
            const double distance = std::hypot(centre(label.x_min, label.x_max) - centre(number.x_min, number.x_max),
                                               centre(label.y_min, label.y_max) - centre(number.y_min, number.y_max));
            if (same_row && (!row_label || distance < nearest)) {
                row_label = &label;
                nearest = distance;
            }
        }
        if (!row_label)
            continue;
        const bool mirror_x = back && reload == Reload::long_edge;
        const bool mirror_y = back && reload == Reload::end_over_end;
        auto seen_x = [mirror_x](double x) { return mirror_x ? paper_width - x : x; };
        auto seen_y = [mirror_y](double y) { return mirror_y ? paper_length - y : y; };
        marks[std::atoi(number.text.c_str())] = {sheet,
                                                 back,
                                                 seen_x(centre(row_label->x_min, row_label->x_max)),
                                                 seen_y(centre(row_label->y_min, row_label->y_max)),
                                                 seen_x(centre(number.x_min, number.x_max)),
                                                 seen_y(centre(number.y_min, number.y_max)),
                                                 static_cast<int>(number.text.size())};
    }
}

// The two pages of a leaf, odd and even, on the two sides of one sheet:
// each row of the even page behind the same row of the odd one, its label
// behind the odd page's last five cells (the page mirrored across, as the
// other side of a leaf is), so the page is upright behind its partner and
// the fold falls in the same place.
void expect_leaves(const std::map<int, LineMark>& marks, int pages)
{
    for (int odd = 1; odd < pages; odd += 2) {
        for (int row = 0; first_line(odd) + row <= last_line(odd); ++row) {
            const int front_line = first_line(odd) + row;
            const int back_line = first_line(odd + 1) + row;
            if (back_line > last_line(odd + 1))
                break;
            const std::string what = "pages " + std::to_string(odd) + " and " + std::to_string(odd + 1) +
                                     ", row " + std::to_string(row);
            ASSERT_TRUE(marks.count(front_line) && marks.count(back_line)) << what;
            const LineMark& a = marks.at(front_line);
            const LineMark& b = marks.at(back_line);
            EXPECT_EQ(a.sheet, b.sheet) << what;
            EXPECT_NE(a.back, b.back) << what;
            // One cell across the odd page, from its label's centre (cell
            // 2.5) to its number's.
            const double cells = 6 + a.digits / 2.0 - 2.5;
            const double across_x = (a.number_x - a.label_x) / cells;
            const double across_y = (a.number_y - a.label_y) / cells;
            EXPECT_NEAR(b.label_x, a.label_x + 75 * across_x, 0.3) << what;
            EXPECT_NEAR(b.label_y, a.label_y + 75 * across_y, 0.3) << what;
        }
    }
}

// ---- Through the driverless printer ----

struct PaperPathCase {
    const char* name;
    std::vector<std::string> options;
    std::vector<SidePage> fronts;
    std::vector<SidePage> backs;
    std::vector<int> back_sheets;  // the sheet each back lands on, in the job's order
    Reload reload = Reload::long_edge;
    std::string settings{};  // the settings file's paper path, if any
};
void PrintTo(const PaperPathCase& c, std::ostream* out) { *out << c.name; }

// Sheet 0 carries 8 (blank) and 1 on its front, 2 and 7 (blank) on its
// back; sheet 1, 6 (blank) and 3, then 4 and 5. On the upright page the
// landscape sheet's left half is on top, each page turned a quarter
// clockwise; a back is turned end over end: its left page at the bottom,
// turned three quarters.
const SidePage front_0{0, 1, 1, 1}, front_1{0, 1, 3, 1};
const SidePage back_0{0, 3, 2, 3}, back_1{5, 3, 4, 3};
// Reloaded end over end, the printer turns each back itself: drawn as for
// a printer that prints both sides, the left page on top, turned a quarter.
const SidePage back_0_turned{2, 1, 0, 1}, back_1_turned{4, 1, 5, 1};

class BookletPrintE2E : public testing::TestWithParam<PaperPathCase> {};

TEST_P(BookletPrintE2E, EachBackLandsUprightBehindItsFront)
{
    SKIP_WITHOUT_PRIVATE_NAMESPACES();
    const PaperPathCase& c = GetParam();
    DriverlessStack stack;
    auto& [server, printer, queue] = stack;
    TempDir dir;
    SessionOptions run = run_options(dir, document_lines);
    run.arguments.insert(run.arguments.end(), c.options.begin(), c.options.end());
    if (!c.settings.empty())
        write_settings(run, dir, c.settings);
    TerminalSession session(run);
    pass_splash_and_layout(session, step_timeout);
    print_both_sides(session);
    ASSERT_EQ(session.wait_exit(step_timeout), 0) << session.standard_output() << session.screen_text();
    EXPECT_EQ(session.standard_output(), "Listo jefe!\n");
    ASSERT_TRUE(printer.wait_for_jobs(2, step_timeout)) << printer.log() << server.log();

    std::vector<PrinterJob> jobs = printer.jobs();
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(jobs[0].attribute("job-name"), "DOC.TXT (faz 1)");
    EXPECT_EQ(jobs[1].attribute("job-name"), "DOC.TXT (faz 2)");
    std::map<int, LineMark> marks;
    for (auto [job, expected, back] : {std::tuple{&jobs[0], &c.fronts, false}, std::tuple{&jobs[1], &c.backs, true}}) {
        EXPECT_EQ(job->format, "application/pdf");
        EXPECT_EQ(qpdf_check_problems(job->document), "");
        std::vector<PdfPage> sides = read_pdf_words(job->document);
        ASSERT_EQ(sides.size(), expected->size());
        for (std::size_t at = 0; at < sides.size(); ++at) {
            const int sheet = back ? c.back_sheets[at] : static_cast<int>(at);
            expect_side(sides[at], (*expected)[at],
                        std::string(back ? "back " : "front ") + std::to_string(at + 1) + " of its job");
            mark_lines(sides[at], sheet, back, c.reload, marks);
        }
    }
    EXPECT_EQ(marks.size(), static_cast<std::size_t>(document_lines));
    expect_leaves(marks, 5);
}

INSTANTIATE_TEST_SUITE_P(
    PaperPath, BookletPrintE2E,
    testing::Values(PaperPathCase{"BacksInOrder", {"--booklet"}, {front_0, front_1}, {back_0, back_1}, {0, 1}},
                    PaperPathCase{"BacksLastToFirst",
                                  {"--booklet", "--reverse-backs"},
                                  {front_0, front_1},
                                  {back_1, back_0},
                                  {1, 0}},
                    PaperPathCase{"BacksReloadedEndOverEnd",
                                  {"--booklet", "--rotate-backs"},
                                  {front_0, front_1},
                                  {back_0_turned, back_1_turned},
                                  {0, 1},
                                  Reload::end_over_end},
                    PaperPathCase{"BacksEndOverEndLastToFirst",
                                  {"--booklet", "--rotate-backs", "--reverse-backs"},
                                  {front_0, front_1},
                                  {back_1_turned, back_0_turned},
                                  {1, 0},
                                  Reload::end_over_end},
                    // The paper path remembered for the printer applies.
                    PaperPathCase{"PaperPathRemembered",
                                  {"--booklet"},
                                  {front_0, front_1},
                                  {back_1_turned, back_0_turned},
                                  {1, 0},
                                  Reload::end_over_end,
                                  "[bifola-eve]\nreverse-backs = yes\nrotate-backs = yes\n"}),
    [](const testing::TestParamInfo<PaperPathCase>& info) { return info.param.name; });

// ---- Refused: the text as it is cannot hold two pages a side ----

TEST(BookletRefusedE2E, ARawQueueBeforeAnythingIsPrinted)
{
    CupsServer server;  // its default queue is raw
    TempDir dir;
    SessionOptions run = run_options(dir, document_lines);
    run.arguments.push_back("--booklet");
    TerminalSession session(run);
    pass_splash_and_layout(session, step_timeout);
    ASSERT_TRUE(wait_for_message(session, prompt)) << session.screen_text();
    session.send(" ");
    ASSERT_EQ(session.wait_exit(step_timeout), 1) << session.screen_text();
    EXPECT_EQ(session.standard_output(),
              "ERROR: la impresora recibe texto: no puede poner dos paginas en una cara (--booklet)\n"
              "Listo jefe!\n");
    EXPECT_TRUE(server.jobs().empty()) << "a job went to the raw queue";
    EXPECT_FALSE(fs::exists(dir.front()));
    EXPECT_FALSE(fs::exists(dir.back()));
}

TEST(BookletRefusedE2E, WithTextBeforeTheSplash)
{
    TempDir dir;
    SessionOptions run = run_options(dir, document_lines);
    run.arguments.insert(run.arguments.end(), {"--text", "--booklet=2"});
    run.environment["CUPS_SERVER"] = (dir.path() / "no-print-server.sock").string();
    TerminalSession session(run);
    EXPECT_EQ(session.wait_exit(step_timeout), 1);
    EXPECT_EQ(session.standard_output(),
              "ERROR: --booklet no va con --text: el texto no puede poner dos paginas en una cara\n");
    EXPECT_EQ(session.terminal_output().find("\x1b[?1049h"), std::string::npos) << "the splash was shown";
    EXPECT_FALSE(fs::exists(dir.front()));
}

}  // namespace
