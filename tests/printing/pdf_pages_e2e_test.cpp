// The PDF pages of a whole run of the real program, printed to the queue
// with a driver of a private print server and written with --output, read
// back with pdftotext: every word's characters and its cell on the grid,
// which the layout form and the document's coding decide. The grids are
// worked out by hand from the paper (Letter: in the file the 18 pt margins
// printers commonly report, on the driver's 18 pt and 36 pt), the layout's
// page and its lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "print_session.h"
#include "support/cups_server.h"
#include "support/e2e_run.h"
#include "support/pdf_words.h"
#include "support/run_fixture.h"
#include "support/terminal_session.h"

namespace {

namespace fs = std::filesystem;

constexpr double x_tolerance = 0.05;  // points
constexpr double y_tolerance = 0.1;
// pdftotext adds up a word's glyphs at the widths the PDF's font lists, in
// thousandths of an em: a long word's end drifts by that rounding.
constexpr double width_drift = 1e-4;

enum class Destination { file, printer };

// Where the grid of a page lies: the sheet's printable area in points and
// the cells it is cut into.
struct Grid {
    double left, top, width, length;
    int columns, lines;
    double cell_width() const { return width / columns; }
    double line_pitch() const { return length / lines; }
};

// Letter, 612 x 792 points: a file's pages keep 18 pt from every edge
// (no destination is there), the Generic PDF Printer's 18 pt left and
// right and 36 pt top and bottom.
Grid letter_grid(Destination destination, int columns, int lines)
{
    if (destination == Destination::file)
        return {18, 18, 576, 756, columns, lines};
    return {18, 36, 576, 720, columns, lines};
}

// A word at its cell: "text@column,row".
std::string at_cell(const std::string& text, int column, int row)
{
    return text + "@" + std::to_string(column) + "," + std::to_string(row);
}

// Characters in a UTF-8 word: the cells it takes.
int cells_of(const std::string& text)
{
    return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// A word as the grid places it: at_cell() when its box covers whole cells
// of the grid, else its box in points.
std::string placed(const PdfWord& word, const Grid& grid)
{
    const double cell = grid.cell_width(), pitch = grid.line_pitch();
    const long column = std::lround((word.x_min - grid.left) / cell);
    const long row = std::lround((word.y_min - grid.top) / pitch);
    const double width = cells_of(word.text) * cell;
    const bool on_grid = std::abs(word.x_min - (grid.left + column * cell)) < x_tolerance &&
                         std::abs(word.x_max - (grid.left + column * cell + width)) <
                             x_tolerance + width_drift * width &&
                         std::abs(word.y_min - (grid.top + row * pitch)) < y_tolerance &&
                         std::abs(word.y_max - (grid.top + (row + 1) * pitch)) < y_tolerance;
    if (on_grid)
        return at_cell(word.text, static_cast<int>(column), static_cast<int>(row));
    char box[96];
    std::snprintf(box, sizeof box, " off the grid: x %.2f-%.2f, y %.2f-%.2f", word.x_min, word.x_max, word.y_min,
                  word.y_max);
    return word.text + box;
}

std::vector<std::string> placed_words(const PdfPage& page, const Grid& grid)
{
    std::vector<std::string> words;
    for (const PdfWord& word : page.words)
        words.push_back(placed(word, grid));
    std::sort(words.begin(), words.end());
    return words;
}

// The values the layout form shows, each as "%3d" at its field.
struct FormValues {
    int page_length, page_width, top_margin, text_end_line, left_margin, text_end_column;
};

struct PagesCase {
    std::string name;
    std::string document;  // the bytes of DOC.TXT
    std::string keys;      // typed on the layout form before "E"
    FormValues form;       // what the form shows once they are taken
    Destination destination;
    int columns, lines;  // the grid every page is drawn on
    int fronts, backs;   // pages of each side (a back at least)
    // Each page's words in sheet order (front 1, back 1, front 2...), as
    // at_cell() gives them.
    std::vector<std::vector<std::string>> words;
    std::vector<std::string> flags = {};  // before the document
};
void PrintTo(const PagesCase& c, std::ostream* out) { *out << c.name; }

std::string repeated(const std::string& text, int count)
{
    std::string result;
    for (int i = 0; i < count; ++i)
        result += text;
    return result;
}

// ---- The document's coding ----

const FormValues default_form{72, 80, 3, 69, 0, 80};

// Each document fills the front's text block of 66 lines (empty lines take
// no word) and puts its last lines on the back. A page is drawn at least as
// wide as its own widest line, so the page without the wide line shows the
// grid that the run measured across both page files.

// Valid UTF-8 with characters beyond ASCII: one cell a character. The rule
// of 78 box characters on the front is 234 bytes; counted in bytes it
// would widen the grid to 234 columns.
const std::string utf8_document =
    "año, señor, €, ─\n" + repeated("─", 78) + "\nÑandú 10 ¿sí?\n" + std::string(63, '\n') + "dorso: niño, café\n";
const std::vector<std::vector<std::string>> utf8_words{
    {at_cell("año,", 0, 3), at_cell("señor,", 5, 3), at_cell("€,", 12, 3), at_cell("─", 15, 3),
     at_cell(repeated("─", 78), 0, 4), at_cell("Ñandú", 0, 5), at_cell("10", 6, 5), at_cell("¿sí?", 9, 5)},
    {at_cell("dorso:", 0, 3), at_cell("niño,", 7, 3), at_cell("café", 13, 3)}};

// Code page 437 (0xA4 ñ, 0x82 é, 0xC4 ─, 0xDB █, 0xB0 ░): one cell a byte.
// The back's nine tabs and ten "█░" take 92 cells; read as UTF-8 each "█░"
// would be one character, and the grid 82 columns.
const std::string cp437_document = "a\xA4o, se\xA4or, caf\x82, \xC4\xC4\xC4\n\xA5" "and\xA3 10 \xA8s\xA1?\n" +
                                   std::string(64, '\n') + "dorso: ni\xA4o, caf\x82\n" + std::string(9, '\t') +
                                   repeated("\xDB\xB0", 10) + "\n";
const std::vector<std::vector<std::string>> cp437_words{
    {at_cell("año,", 0, 3), at_cell("señor,", 5, 3), at_cell("café,", 12, 3), at_cell("───", 18, 3),
     at_cell("Ñandú", 0, 4), at_cell("10", 6, 4), at_cell("¿sí?", 9, 4)},
    {at_cell("dorso:", 0, 3), at_cell("niño,", 7, 3), at_cell("café", 13, 3), at_cell(repeated("█░", 10), 72, 4)}};

// ---- The header ----

// DOC.TXT last changed at 2026-05-04 09:07 in the run's time zone (UTC).
constexpr std::int64_t header_document_time = 1777885620;

// The words of --header on line 1: on a front the name and date from the
// left margin, "Pagina N de 2, hoja 1" ending at column 80; on a back the
// other way round.
std::vector<std::vector<std::string>> with_headers(std::vector<std::vector<std::string>> pages)
{
    pages[0].insert(pages[0].end(), {at_cell("DOC.TXT", 0, 1), at_cell("2026-05-04", 9, 1), at_cell("09:07", 20, 1),
                                     at_cell("Pagina", 59, 1), at_cell("1", 66, 1), at_cell("de", 68, 1),
                                     at_cell("2,", 71, 1), at_cell("hoja", 74, 1), at_cell("1", 79, 1)});
    pages[1].insert(pages[1].end(), {at_cell("Pagina", 0, 1), at_cell("2", 7, 1), at_cell("de", 9, 1),
                                     at_cell("2,", 12, 1), at_cell("hoja", 15, 1), at_cell("1", 20, 1),
                                     at_cell("DOC.TXT", 55, 1), at_cell("2026-05-04", 64, 1),
                                     at_cell("09:07", 75, 1)});
    return pages;
}

// ---- Layouts other than the default ----

// The words "linea N" of a document of count numbered lines, laid out by
// the form's values: each page's text lines from the top margin on, at the
// left margin on a front and at the page's width less the text's end
// column on a back.
std::vector<std::vector<std::string>> numbered_words(const FormValues& form, int count)
{
    const int text_lines = form.text_end_line - form.top_margin;
    std::vector<std::vector<std::string>> pages;
    for (int line = 0; line < count; ++line) {
        const auto page = static_cast<std::size_t>(line / text_lines);
        if (page == pages.size())
            pages.emplace_back();
        const int column = page % 2 == 0 ? form.left_margin : form.page_width - form.text_end_column;
        const int row = form.top_margin + line % text_lines;
        pages[page].push_back(at_cell("linea", column, row));
        pages[page].push_back(at_cell(std::to_string(line + 1), column + 6, row));
    }
    return pages;
}

// A page wider than it is long, the text block narrower than the page: 45
// text lines of 60, a front's text from column 6, a back's from 20.
const std::string wide_keys = std::string(10, 'A') + std::string(10, 'd') + std::string(6, 'I') +
                              std::string(2, 'S') + std::string(12, 'p') + std::string(9, 'f');
const FormValues wide_form{60, 90, 5, 50, 6, 70};

// A page longer than it is wide: 82 text lines of 100, columns 4 and 12.
const std::string tall_keys = std::string(28, 'P') + std::string(20, 'a') + std::string(12, 'd') +
                              std::string(4, 'I') + std::string(5, 'S') + std::string(21, 'F');
const FormValues tall_form{100, 60, 8, 90, 4, 48};

std::vector<PagesCase> pages_cases()
{
    std::vector<PagesCase> cases;
    for (Destination destination : {Destination::file, Destination::printer}) {
        const std::string to = destination == Destination::file ? "ToAFile" : "Printed";
        cases.push_back({"Utf8Document" + to, utf8_document, "", default_form, destination, 80, 72, 1, 1,
                         utf8_words});
        cases.push_back({"Cp437Document" + to, cp437_document, "", default_form, destination, 92, 72, 1, 1,
                         cp437_words});
        // 150 lines: fronts 1-45 and 91-135, backs 46-90 and 136-150.
        cases.push_back({"WideLayout" + to, numbered_lines(150), wide_keys, wide_form, destination, 90, 60, 2, 2,
                         numbered_words(wide_form, 150)});
        // 200 lines: fronts 1-82 and 165-200, the back 83-164.
        cases.push_back({"TallLayout" + to, numbered_lines(200), tall_keys, tall_form, destination, 60, 100, 2, 1,
                         numbered_words(tall_form, 200)});
        // 100 lines: the front 1-66, the back 67-100, each under its header.
        cases.push_back({"Header" + to, numbered_lines(100), "", default_form, destination, 80, 72, 1, 1,
                         with_headers(numbered_words(default_form, 100)), {"--header"}});
    }
    return cases;
}

// Through the splash to the layout form, the keys typed there; "E" once
// the form shows every value they lead to.
void set_layout(TerminalSession& session, const std::string& keys, const FormValues& form)
{
    ASSERT_TRUE(session.wait_for_text("[PRESIONE CUALQUIER TECLA]", step_timeout)) << session.screen_text();
    session.send(" ");
    ASSERT_TRUE(session.wait_for_text("Ancho de pagina", step_timeout)) << session.screen_text();
    session.send(keys);
    const struct {
        int value, column, row;
    } fields[] = {{form.page_length, 72, 15}, {form.page_width, 51, 2},      {form.top_margin, 53, 4},
                  {form.text_end_line, 53, 22}, {form.left_margin, 41, 13}, {form.text_end_column, 62, 13}};
    for (const auto& field : fields) {
        char shown[8];
        std::snprintf(shown, sizeof shown, "%3d", field.value);
        ASSERT_TRUE(session.wait_for_text_at(shown, field.column, field.row, step_timeout))
            << "expected " << shown << " at " << field.column << "," << field.row << "\n"
            << session.screen_text();
    }
    session.send("E");
}

class PdfPagesE2E : public testing::TestWithParam<PagesCase> {
protected:
    SessionOptions options(const std::string& output)
    {
        SessionOptions session;
        const std::string document = (dir_.path() / "DOC.TXT").string();
        write_file(document, GetParam().document);
        fs::last_write_time(document, fs::file_time_type::clock::from_sys(
                                          std::chrono::sys_seconds(std::chrono::seconds(header_document_time))));
        session.arguments = GetParam().flags;
        session.arguments.push_back(document);
        session.environment["TZ"] = "UTC";
        if (!output.empty())
            session.arguments.push_back("--output=" + output);
        session.environment["TMPDIR"] = dir_.str();
        session.environment["PAPERSIZE"] = "letter";
        session.working_directory = dir_.str();
        return session;
    }

    // The pages of a PDF, checked by qpdf first.
    std::vector<PdfPage> read_pages(const std::string& pdf, const std::string& name)
    {
        const std::string path = (dir_.path() / name).string();
        write_file(path, pdf);
        EXPECT_EQ(qpdf_check_problems(path), "") << name;
        return read_pdf_words(path);
    }

    // Runs the program to its end; every page in sheet order.
    std::vector<PdfPage> run_to_file()
    {
        const PagesCase& c = GetParam();
        const std::string output = (dir_.path() / "hojas.pdf").string();
        SessionOptions run = options(output);
        run.environment["CUPS_SERVER"] = (dir_.path() / "no-print-server.sock").string();
        TerminalSession session(run);
        set_layout(session, c.keys, c.form);
        EXPECT_EQ(session.wait_exit(step_timeout), 0) << session.standard_output() << session.screen_text();
        EXPECT_EQ(session.standard_output(), "Listo jefe!\n");
        std::vector<PdfPage> pages = read_pages(file_text(output), "read.pdf");
        EXPECT_EQ(pages.size(), static_cast<std::size_t>(c.fronts + c.backs));
        return pages;
    }

    std::vector<PdfPage> run_to_printer()
    {
        const PagesCase& c = GetParam();
        CupsServer server;
        server.make_default(server.driver_queue());
        TerminalSession session(options(""));
        set_layout(session, c.keys, c.form);
        print_both_sides(session);
        EXPECT_EQ(session.wait_exit(step_timeout), 0) << session.standard_output() << session.screen_text();
        EXPECT_EQ(session.standard_output(), "Listo jefe!\n");
        EXPECT_TRUE(server.wait_for_jobs(2, step_timeout)) << server.log();
        std::vector<std::string> received = server.received();
        if (received.size() != 2) {
            ADD_FAILURE() << received.size() << " jobs received";
            return {};
        }
        std::vector<PdfPage> fronts = read_pages(pdf_in_job(received[0]), "fronts.pdf");
        std::vector<PdfPage> backs = read_pages(pdf_in_job(received[1]), "backs.pdf");
        EXPECT_EQ(fronts.size(), static_cast<std::size_t>(c.fronts));
        EXPECT_EQ(backs.size(), static_cast<std::size_t>(c.backs));
        // In sheet order: each front, then the back behind it.
        std::vector<PdfPage> pages;
        for (std::size_t at = 0; at < fronts.size() || at < backs.size(); ++at) {
            if (at < fronts.size())
                pages.push_back(fronts[at]);
            if (at < backs.size())
                pages.push_back(backs[at]);
        }
        return pages;
    }

    TempDir dir_;
};

TEST_P(PdfPagesE2E, EveryWordIsDrawnAtItsCell)
{
    const PagesCase& c = GetParam();
    std::vector<PdfPage> pages = c.destination == Destination::file ? run_to_file() : run_to_printer();
    ASSERT_EQ(pages.size(), c.words.size());
    const Grid grid = letter_grid(c.destination, c.columns, c.lines);
    for (std::size_t at = 0; at < pages.size(); ++at) {
        SCOPED_TRACE("page " + std::to_string(at + 1) + " in sheet order");
        EXPECT_NEAR(pages[at].width, 612, 0.01);
        EXPECT_NEAR(pages[at].height, 792, 0.01);
        std::vector<std::string> expected = c.words[at];
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(placed_words(pages[at], grid), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, PdfPagesE2E, testing::ValuesIn(pages_cases()),
                         [](const testing::TestParamInfo<PagesCase>& info) { return info.param.name; });

}  // namespace
