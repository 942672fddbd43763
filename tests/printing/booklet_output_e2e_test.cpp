// --booklet with --output in the real program: the sheets in sheet order,
// each side one landscape PDF page read back with pdftotext -bbox. Every
// half holds the words of its page at its cells, on one grid for the
// whole booklet (the layout's 80 x 72 cells of the upright A4 page scaled
// to fit its half and centred in it), blank halves where the padding is;
// documents of 1, 3, 8 and 9 pages, and signatures of 2 sheets on 20.
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "support/booklet_pages.h"
#include "support/e2e_run.h"
#include "support/pdf_words.h"
#include "support/terminal_session.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;


// The default layout: 72 lines of 80 columns, the text in rows 3 to 68,
// 66 lines a page.
constexpr int first_text_row = 3, text_lines = 66;
// A4, upright; the sheet turned landscape. No destination is there: the
// sheet keeps 18 pt clear from every edge, as printers commonly report.
constexpr double a4_width = 595.28, a4_length = 841.89;
// The sheet's printable area, 805.89 x 559.28 from (18, 18), in halves of
// 402.945 x 559.28; each holds the A4 page's own printable area, 559.28 x
// 805.89, scaled by 559.28 / 805.89 = 0.693990 (across, 402.945 / 559.28
// = 0.720471 would not fit down): 388.1350 x 559.28, centred 7.4050 from
// each side of its half; a cell 388.1350 / 80 = 4.851688 wide, a line
// 559.28 / 72 = 7.767778 down.
const CellFrame left_page = grid_on_sheet(18 + 7.4050, 18, 4.851688, 7.767778, 0);
const CellFrame right_page = grid_on_sheet(420.945 + 7.4050, 18, 4.851688, 7.767778, 0);

// The document's lines on page n of a document of total lines.
int first_line(int page) { return page == 0 ? 0 : (page - 1) * text_lines + 1; }
int last_line(int page, int total) { return std::min(page * text_lines, total); }

struct BookletCase {
    const char* name;
    int pages;
    std::vector<std::string> options;
    // Each sheet: its front's left and right page, its back's left and
    // right page; 0 a blank page.
    std::vector<std::array<int, 4>> sheets;
};
void PrintTo(const BookletCase& c, std::ostream* out) { *out << c.name; }

const std::vector<BookletCase> cases{
    {"OnePage", 1, {"--booklet"}, {{0, 1, 0, 0}}},
    {"ThreePages", 3, {"--booklet"}, {{0, 1, 2, 3}}},
    {"EightPages", 8, {"--booklet"}, {{8, 1, 2, 7}, {6, 3, 4, 5}}},
    {"NinePages", 9, {"--booklet"}, {{0, 1, 2, 0}, {0, 3, 4, 9}, {8, 5, 6, 7}}},
    {"TwentyPagesInSignaturesOfTwo",
     20,
     {"--booklet=2"},
     {{8, 1, 2, 7}, {6, 3, 4, 5}, {16, 9, 10, 15}, {14, 11, 12, 13}, {20, 17, 18, 19}}},
};

class BookletOutputE2E : public testing::TestWithParam<BookletCase> {};

TEST_P(BookletOutputE2E, EveryHalfHoldsItsPageAtItsCells)
{
    const BookletCase& c = GetParam();
    TempDir dir;
    const fs::path pdf = dir.path() / "folleto.pdf";
    // The last page holds 10 lines: the document has exactly c.pages pages.
    const int total = (c.pages - 1) * text_lines + 10;
    SessionOptions run;
    run.arguments = {write_document(dir, total), "--output=" + pdf.string()};
    run.arguments.insert(run.arguments.end(), c.options.begin(), c.options.end());
    run.environment["TMPDIR"] = dir.str();
    run.environment["CUPS_SERVER"] = (dir.path() / "no-print-server.sock").string();
    run.environment["PAPERSIZE"] = "a4";
    run.working_directory = dir.str();
    TerminalSession session(run);
    pass_splash_and_layout(session, step_timeout);
    ASSERT_EQ(session.wait_exit(step_timeout), 0) << session.standard_output() << session.screen_text();
    EXPECT_EQ(session.standard_output(), "Listo jefe!\n");

    EXPECT_EQ(qpdf_check_problems(pdf.string()), "");
    std::vector<PdfPage> sides = read_pdf_words(pdf.string());
    ASSERT_EQ(sides.size(), 2 * c.sheets.size());
    const PaperArea left{0, 0, a4_length / 2, a4_width};
    const PaperArea right{a4_length / 2, 0, a4_length / 2, a4_width};
    for (std::size_t side = 0; side < sides.size(); ++side) {
        const std::string what = "sheet " + std::to_string(side / 2 + 1) + (side % 2 ? " back" : " front");
        EXPECT_NEAR(sides[side].width, a4_length, 0.01) << what;
        EXPECT_NEAR(sides[side].height, a4_width, 0.01) << what;
        const std::array<int, 4>& sheet = c.sheets[side / 2];
        for (int half = 0; half < 2; ++half) {
            const int page = sheet[2 * (side % 2) + half];
            const PaperArea& area = half == 0 ? left : right;
            expect_numbered_lines(words_in(sides[side], area), half == 0 ? left_page : right_page, first_text_row, first_line(page), last_line(page, total),
                                  what + (half == 0 ? ", left: page " : ", right: page ") + std::to_string(page));
        }
    }

    // The progress counted the sides: every percentage that reached the
    // terminal (the screen is drawn when the program lets it, not at
    // every update) is a whole number of sides, the last 100.00.
    std::set<std::string> shown, sides_done;
    const std::string drawn = session.terminal_output();
    for (std::size_t dot = drawn.find('.'); dot != std::string::npos; dot = drawn.find('.', dot + 1)) {
        // Digits, a point and two digits: the only figure drawn so.
        std::size_t start = dot;
        while (start > 0 && std::isdigit(static_cast<unsigned char>(drawn[start - 1])))
            --start;
        if (start < dot && dot + 2 < drawn.size() && std::isdigit(static_cast<unsigned char>(drawn[dot + 1])) &&
            std::isdigit(static_cast<unsigned char>(drawn[dot + 2])))
            shown.insert(drawn.substr(start, dot + 3 - start));
    }
    for (std::size_t side = 1; side <= sides.size(); ++side) {
        char text[16];
        std::snprintf(text, sizeof text, "%.2f", 100.0 * static_cast<double>(side) / static_cast<double>(sides.size()));
        sides_done.insert(text);
    }
    EXPECT_TRUE(shown.count("100.00")) << drawn;
    for (const std::string& percent : shown)
        EXPECT_TRUE(sides_done.count(percent)) << percent << "% is not a whole number of sides";
}

INSTANTIATE_TEST_SUITE_P(Documents, BookletOutputE2E, testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// --sheets counts the booklet's sheets: a range beyond them names how many
// it has, before anything is drawn.
TEST(BookletOutputE2E, RangeBeyondTheBookletsSheetsNamesThem)
{
    TempDir dir;
    const fs::path pdf = dir.path() / "folleto.pdf";
    SessionOptions run;
    // Eight pages: two booklet sheets, four sheets one a side.
    run.arguments = {write_document(dir, 7 * text_lines + 10), "--output=" + pdf.string(), "--booklet",
                     "--sheets=3"};
    run.environment["TMPDIR"] = dir.str();
    run.environment["CUPS_SERVER"] = (dir.path() / "no-print-server.sock").string();
    run.working_directory = dir.str();
    TerminalSession session(run);
    pass_splash_and_layout(session, step_timeout);
    ASSERT_EQ(session.wait_exit(step_timeout), 1) << session.screen_text();
    EXPECT_EQ(session.standard_output(), "ERROR: el documento no tiene la hoja 3 (tiene 2 hojas)\nListo jefe!\n");
    EXPECT_FALSE(fs::exists(pdf));
}

}  // namespace
