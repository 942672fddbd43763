// --header in the real program: every page's header line where the raw
// queue's printer gets the page files (fronts and backs, the numbers on
// the outer side, the text below unchanged), on a booklet's halves with
// the booklet's sheets, and a top margin too small for it refused.
// The document was last changed at 2026-05-04 09:07 in the run's time
// zone, UTC.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "print_session.h"
#include "support/booklet_pages.h"
#include "support/cups_server.h"
#include "support/e2e_run.h"
#include "support/pdf_words.h"
#include "support/run_fixture.h"
#include "support/terminal_session.h"

namespace {

namespace fs = std::filesystem;

constexpr int text_lines = 66;  // the default layout's, from line 3 of 72

SessionOptions header_run(const TempDir& dir, const std::string& name, const std::string& text,
                          const std::vector<std::string>& flags)
{
    const std::string document = (dir.path() / name).string();
    write_file(document, text);
    fs::last_write_time(document, fs::file_time_type::clock::from_sys(
                                      std::chrono::sys_seconds(std::chrono::seconds(1777885620))));
    SessionOptions run = document_run(dir, document, flags);
    run.environment["TZ"] = "UTC";
    return run;
}

// A page of the default layout as the printer gets it: its header on
// line 1, the text lines from line 3, each line ending in a line feed.
std::string printed_page(const std::string& header, const std::vector<std::string>& text)
{
    std::string page = "\n" + header + "\n\n";
    for (int line = 0; line < text_lines; ++line)
        page += (line < static_cast<int>(text.size()) ? text[static_cast<std::size_t>(line)] : "") + "\n";
    return page + "\n\n\n";
}

struct RawCase {
    const char* name;
    std::string document_name;
    std::string text;
    // Each page's header, by hand, and its text lines.
    std::vector<std::string> headers;
    std::vector<std::vector<std::string>> pages;
};
void PrintTo(const RawCase& c, std::ostream* out) { *out << c.name; }

// 300 lines: four pages of 66, the fifth of 36.
std::vector<std::vector<std::string>> pages_of_lines(int lines)
{
    std::vector<std::vector<std::string>> pages;
    for (int line = 1; line <= lines; ++line) {
        if ((line - 1) % text_lines == 0)
            pages.emplace_back();
        pages.back().push_back("linea " + std::to_string(line));
    }
    return pages;
}

const std::vector<RawCase> raw_cases{
    {"FivePages",
     "DOC.TXT",
     numbered_lines(300),
     {"DOC.TXT  2026-05-04 09:07                                  Pagina 1 de 5, hoja 1",
      "Pagina 2 de 5, hoja 1                                  DOC.TXT  2026-05-04 09:07",
      "DOC.TXT  2026-05-04 09:07                                  Pagina 3 de 5, hoja 2",
      "Pagina 4 de 5, hoja 2                                  DOC.TXT  2026-05-04 09:07",
      "DOC.TXT  2026-05-04 09:07                                  Pagina 5 de 5, hoja 3"},
     pages_of_lines(300)},
    // 80 columns less the numbers' 21, 2 apart and the date's 18: the
    // name's first 39 characters (a byte cut would split the "á").
    {"LongUtf8Name",
     "Año_señor_ñandú_informe_de_julio_con_más_páginas_y_anexos.txt",
     "año\n",
     {"Año_señor_ñandú_informe_de_julio_con_má  2026-05-04 09:07  Pagina 1 de 1, hoja 1"},
     {{"año"}}},
};

class HeaderOnARawQueueE2E : public testing::TestWithParam<RawCase> {};

TEST_P(HeaderOnARawQueueE2E, EveryPageHasItsHeaderAboveTheTextUnchanged)
{
    const RawCase& c = GetParam();
    CupsServer server;
    TempDir dir;
    TerminalSession session(header_run(dir, c.document_name, c.text, {"--header"}));
    pass_splash_and_layout(session, step_timeout);
    const std::size_t sides = c.pages.size() > 1 ? 2 : 1;
    ASSERT_NO_FATAL_FAILURE(print_sides(session, sides == 2));
    EXPECT_EQ(session.standard_output(), "Listo jefe!\n");
    ASSERT_TRUE(server.wait_for_jobs(sides, step_timeout)) << server.log();
    const std::vector<std::string> received = server.received();
    ASSERT_EQ(received.size(), sides);
    std::string fronts, backs;
    for (std::size_t page = 0; page < c.pages.size(); ++page)
        (page % 2 == 0 ? fronts : backs) += printed_page(c.headers[page], c.pages[page]);
    EXPECT_EQ(received[0], fronts);
    if (sides == 2) {
        EXPECT_EQ(received[1], backs);
    }
}

INSTANTIATE_TEST_SUITE_P(Documents, HeaderOnARawQueueE2E, testing::ValuesIn(raw_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// A booklet of 5 pages on A4, written with --output: 8 pages on 2 sheets,
// sheet 1 carrying pages 1 and 2, sheet 2 pages 3 to 5. Each half's line 1
// holds its page's header, the numbers on the outer side, the right of an
// odd page. The file is drawn inside 18 points of every edge, as printers
// print: 72 lines in 595.28 - 2 x 18 points, 7.77 points a line, so line 1
// ends at 18 + 2 x 7.77 and the text's first line starts a line below.
TEST(HeaderE2E, ABookletsPagesAreNumberedWithItsSheets)
{
    TempDir dir;
    const fs::path pdf = dir.path() / "folleto.pdf";
    SessionOptions run = header_run(dir, "DOC.TXT", numbered_lines(4 * text_lines + 10),
                                    {"--header", "--booklet", "--output=" + pdf.string()});
    run.environment["CUPS_SERVER"] = (dir.path() / "no-print-server.sock").string();
    run.environment["PAPERSIZE"] = "a4";
    TerminalSession session(run);
    pass_splash_and_layout(session, step_timeout);
    ASSERT_EQ(session.wait_exit(step_timeout), 0) << session.standard_output() << session.screen_text();

    const std::vector<PdfPage> sides = read_pdf_words(pdf.string());
    ASSERT_EQ(sides.size(), 4u);
    // Each side's left and right page; 0 a blank one.
    const int halves[4][2] = {{0, 1}, {2, 0}, {0, 3}, {4, 5}};
    const int sheet_of[] = {0, 1, 1, 2, 2, 2};
    const double half_width = 841.89 / 2, margin = 18, line_pitch = (595.28 - 2 * margin) / 72;
    for (std::size_t side = 0; side < sides.size(); ++side) {
        for (int half = 0; half < 2; ++half) {
            const int page = halves[side][half];
            std::vector<PdfWord> words =
                words_in(sides[side], PaperArea{half * half_width, 0, half_width, margin + 2.5 * line_pitch});
            std::sort(words.begin(), words.end(), [](const PdfWord& a, const PdfWord& b) { return a.x_min < b.x_min; });
            std::string line;
            for (const PdfWord& word : words)
                line += (line.empty() ? "" : " ") + word.text;
            const std::string numbers =
                "Pagina " + std::to_string(page) + " de 5, hoja " + std::to_string(sheet_of[page]);
            const std::string binding = "DOC.TXT 2026-05-04 09:07";
            const std::string expected = page == 0 ? "" : page % 2 == 1 ? binding + " " + numbers : numbers + " " + binding;
            EXPECT_EQ(line, expected) << "side " << side + 1 << (half == 0 ? ", left" : ", right");
        }
    }
}

// In English the outer side says "Page N of M, sheet K" in as many
// columns as its words take: the line still fills the text block's 80,
// the binding side's text where it is in Spanish.
TEST(HeaderE2E, InEnglishTheNumbersAreEnglishAndTheLineAsWide)
{
    CupsServer server;
    TempDir dir;
    SessionOptions run = header_run(dir, "DOC.TXT", numbered_lines(100), {"--header"});
    in_english(run);
    TerminalSession session(run);
    ASSERT_NO_FATAL_FAILURE(pass_splash_in_any_language(session, step_timeout));
    ASSERT_TRUE(session.wait_for_text_at("A: page width", 45, 1, step_timeout)) << session.screen_text();
    session.send("E");
    ASSERT_NO_FATAL_FAILURE(print_sides_in_any_language(session, server, 2));
    ASSERT_EQ(session.wait_exit(step_timeout), 0) << session.standard_output() << session.screen_text();
    const std::vector<std::string> received = server.received();
    ASSERT_EQ(received.size(), 2u);
    const std::vector<std::vector<std::string>> pages = pages_of_lines(100);
    EXPECT_EQ(received[0],
              printed_page("DOC.TXT  2026-05-04 09:07                                   Page 1 of 2, sheet 1", pages[0]));
    EXPECT_EQ(received[1],
              printed_page("Page 2 of 2, sheet 1                                   DOC.TXT  2026-05-04 09:07", pages[1]));
}

// The top margin taken down to 1 on the form: refused once the form is
// left, before a page file is made or anything printed.
TEST(HeaderE2E, ATopMarginOfOneIsRefused)
{
    CupsServer server;
    TempDir dir;
    TerminalSession session(header_run(dir, "DOC.TXT", numbered_lines(100), {"--header"}));
    ASSERT_TRUE(session.wait_for_text("[PRESIONE CUALQUIER TECLA]", step_timeout)) << session.screen_text();
    session.send(" ");
    ASSERT_TRUE(session.wait_for_text("Ancho de pagina", step_timeout)) << session.screen_text();
    session.send("ss");
    ASSERT_TRUE(session.wait_for_text_at("  1", 53, 4, step_timeout)) << session.screen_text();
    session.send("E");
    ASSERT_EQ(session.wait_exit(step_timeout), 1) << session.screen_text();
    EXPECT_EQ(session.standard_output(),
              "ERROR: --header necesita un margen superior de al menos 2 lineas (la cabecera y una en blanco); "
              "tiene 1\nListo jefe!\n");
    EXPECT_EQ(session.terminal_output().find("PRINTER"), std::string::npos) << "the split went on";
    EXPECT_FALSE(fs::exists(dir.front()));
    EXPECT_FALSE(fs::exists(dir.back()));
    EXPECT_TRUE(server.jobs().empty());
}

}  // namespace
