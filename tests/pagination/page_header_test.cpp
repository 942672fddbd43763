// --header: each page's header line as the split writes it into the page
// files, and the line itself worked out by hand for the cases where it is
// cut.
#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "run/page_layout.h"
#include "run/page_files.h"
#include "pagination/page_header.h"
#include "pagination/split_document.h"
#include "program/measure.h"
#include "run/program_exit.h"
#include "run/run_state.h"
#include "support/environment_variable.h"
#include "support/run_fixture.h"

namespace {

const std::string date = "2026-05-04 09:07";

// ---- The line ----

struct LineCase {
    const char* name;
    std::string title;
    bool utf8;
    int pages, columns, page;
    bool booklet;
    std::string line;
};
void PrintTo(const LineCase& c, std::ostream* out) { *out << c.name; }

class HeaderLine : public testing::TestWithParam<LineCase> {};

TEST_P(HeaderLine, KeepsTheNumbersWholeOnTheOuterSide)
{
    const LineCase& c = GetParam();
    PageHeaders headers{.title = c.title, .date = date, .utf8 = c.utf8, .pages = c.pages, .columns = c.columns,
                        .booklet = c.booklet};
    EXPECT_EQ(headers.line(c.page), c.line);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeaderLine,
    testing::Values(
        // 26 + 13 + 21 = 60 columns: the numbers end at the last column.
        LineCase{"Front", "NOTA.TXT", false, 5, 60, 1, false,
                 "NOTA.TXT  2026-05-04 09:07             Pagina 1 de 5, hoja 1"},
        // A back's binding is on its right: the numbers begin the line.
        LineCase{"Back", "NOTA.TXT", false, 5, 60, 4, false,
                 "Pagina 4 de 5, hoja 2             NOTA.TXT  2026-05-04 09:07"},
        LineCase{"LastPage", "NOTA.TXT", false, 12, 60, 11, false,
                 "NOTA.TXT  2026-05-04 09:07           Pagina 11 de 12, hoja 6"},
        // 50 columns: 27 for the title and its date, the title cut to 9
        // characters (12 bytes of UTF-8).
        LineCase{"Utf8TitleCutAtACharacter", "Año_señor_ñandú_muy_largo.txt", true, 5, 50, 1, false,
                 "Año_señor  2026-05-04 09:07  Pagina 1 de 5, hoja 1"},
        LineCase{"Utf8TitleCutOnABack", "Año_señor_ñandú_muy_largo.txt", true, 5, 50, 2, false,
                 "Pagina 2 de 5, hoja 1  Año_señor  2026-05-04 09:07"},
        // Code page 437: a byte a character.
        LineCase{"Cp437TitleCut", "A\xA4o_se\xA4or_largo.txt", false, 5, 50, 1, false,
                 "A\xA4o_se\xA4or  2026-05-04 09:07  Pagina 1 de 5, hoja 1"},
        // No room for the title: the date alone, cut; then the numbers alone.
        LineCase{"DateCut", "NOTA.TXT", false, 5, 33, 1, false, "2026-05-04  Pagina 1 de 5, hoja 1"},
        LineCase{"NumbersAlone", "NOTA.TXT", false, 5, 21, 2, false, "Pagina 2 de 5, hoja 1"},
        // A booklet of 5 pages on 2 sheets: page 3 is on the second.
        LineCase{"BookletSheet", "NOTA.TXT", false, 5, 60, 3, true,
                 "NOTA.TXT  2026-05-04 09:07             Pagina 3 de 5, hoja 2"}),
    [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

TEST(HeaderTitle, IsInThePageFilesCodingWithoutControlCharacters)
{
    EXPECT_EQ(header_title("año\n.txt", true), "año?.txt");
    EXPECT_EQ(header_title("año\f.txt", false), "a\xA4o?.txt");
    // Not UTF-8 in a UTF-8 document: its bytes read as code page 437.
    EXPECT_EQ(header_title("a\xA4o", true), "añ" "o");
}

TEST(HeaderDate, IsTheSameInEveryLocale)
{
    EnvironmentVariable zone("TZ", "UTC");
    tzset();
    EXPECT_EQ(header_date(1777885620), date);  // 2026-05-04 09:07 UTC
}

// ---- In the page files ----

// A layout with the margins of fronts and backs apart: a front's text from
// column 6 to 78, a back's from 2 to 74, 66 lines from line 3.
class PlainSplit : public RunFixture {};

class HeaderSplit : public RunFixture {
protected:
    void SetUp() override
    {
        RunFixture::SetUp();
        page_layout.left_margin = 6;
        page_layout.text_end_column = 78;
    }

    // The document split with and without --header; each page's lines,
    // in page order.
    void split_both(const std::string& text, const std::string& name, bool booklet = false)
    {
        plain = split(text, name, false, booklet);
        reset_counters();
        headed = split(text, name, true, booklet);
    }

    std::vector<std::vector<std::string>> split(const std::string& text, const std::string& name, bool header,
                                                bool booklet)
    {
        open_document(text, name);
        document_utf8 = utf8_;
        std::filesystem::last_write_time(path(name),
                                         std::filesystem::file_time_type::clock::from_sys(
                                             std::chrono::sys_seconds(std::chrono::seconds(1777885620))));
        set_options([&](RunOptions& options) {
            options.header = header;
            options.booklet = booklet;
        });
        split_document();
        return pages();
    }

    std::vector<std::vector<std::string>> pages() const
    {
        const std::vector<std::string> fronts = dos_lines(read_file(path("bifola.up")));
        const std::vector<std::string> backs = dos_lines(read_file(path("bifola.dwn")));
        std::vector<std::vector<std::string>> result;
        for (std::size_t page = 0; 72 * (page / 2) < (page % 2 == 0 ? fronts : backs).size(); ++page) {
            const auto& file = page % 2 == 0 ? fronts : backs;
            const auto first = file.begin() + static_cast<long>(72 * (page / 2));
            result.emplace_back(first, first + 72);
        }
        return result;
    }

    void reset_counters()
    {
        document.close();
        front_page_file.close();
        back_page_file.close();
        counters = RunCounters{};
        page_index = PageIndex{};
    }

    EnvironmentVariable zone_{"TZ", "UTC"};
    bool utf8_ = false;  // the document as the measuring pass finds a UTF-8 one
    std::vector<std::vector<std::string>> plain, headed;
};

// 320 lines: five pages of 66 lines, the last one of 56.
TEST_F(HeaderSplit, EveryPageCarriesItsLineAboveAnEmptyOneTheTextUnchanged)
{
    tzset();
    split_both(numbered_lines(320), "NOTA.TXT");
    ASSERT_EQ(plain.size(), 5u);
    ASSERT_EQ(headed.size(), 5u);
    const std::vector<std::string> expected{
        "      NOTA.TXT  2026-05-04 09:07                         Pagina 1 de 5, hoja 1",
        "  Pagina 2 de 5, hoja 1                         NOTA.TXT  2026-05-04 09:07",
        "      NOTA.TXT  2026-05-04 09:07                         Pagina 3 de 5, hoja 2",
        "  Pagina 4 de 5, hoja 2                         NOTA.TXT  2026-05-04 09:07",
        "      NOTA.TXT  2026-05-04 09:07                         Pagina 5 de 5, hoja 3"};
    for (std::size_t page = 0; page < 5; ++page) {
        SCOPED_TRACE("page " + std::to_string(page + 1));
        EXPECT_EQ(headed[page][1], expected[page]);
        EXPECT_EQ(plain[page][1], "");
        // Everything else as without the header: the empty line above
        // the text, the text and the margins.
        std::vector<std::string> rest = headed[page];
        rest[1].clear();
        EXPECT_EQ(rest, plain[page]);
    }
    EXPECT_EQ(counters.lines_written, 5 * 72);
    EXPECT_EQ(counters.back_pages_written, 2);
}

// A booklet of 5 pages: sheet 1 carries pages 1 and 2, sheet 2 pages 3 to 5.
TEST_F(HeaderSplit, ABookletsNumbersAreItsSheets)
{
    tzset();
    split_both(numbered_lines(320), "NOTA.TXT", true);
    ASSERT_EQ(headed.size(), 5u);
    const int sheets[] = {1, 1, 2, 2, 2};
    for (std::size_t page = 0; page < 5; ++page) {
        const std::string numbers =
            "Pagina " + std::to_string(page + 1) + " de 5, hoja " + std::to_string(sheets[page]);
        EXPECT_NE(headed[page][1].find(numbers), std::string::npos) << headed[page][1];
    }
}

// A UTF-8 document's name cut at a character: 72 columns less the 21 of
// the numbers, 2 apart and 18 of the date leave 31 characters of it.
TEST_F(HeaderSplit, ALongUtf8NameIsCutAtACharacter)
{
    tzset();
    const std::string name = "Año_señor_ñandú_informe_de_julio_con_más_páginas.txt";
    utf8_ = true;
    split_both("año\n", name);
    ASSERT_EQ(headed.size(), 1u);
    EXPECT_EQ(headed[0][1], "      Año_señor_ñandú_informe_de_juli  2026-05-04 09:07  Pagina 1 de 1, hoja 1");
}

// FNV-1a, 64 bits: enough to tell two page files apart.
std::uint64_t fnv1a(const std::string& bytes)
{
    std::uint64_t hash = 0xcbf29ce484222325;
    for (char c : bytes)
        hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3;
    return hash;
}

// Without --header the page files are the split's of before: the sizes
// and hashes of those the program made before the option was added, from
// a UTF-8 document of lines cut at the text block, form feeds, carriage
// returns, tabs and runs of empty lines.
TEST_F(PlainSplit, WithoutTheOptionThePageFilesAreThoseOfBefore)
{
    const std::string pieces[] = {"año señor ", repeat("─", 90), "\f", "linea\r\n", "café €\n", "\n\n\n",
                                  repeat("\t\tx", 30) + "\n"};
    std::string text;
    for (int i = 0; i < 4000; ++i)
        text += pieces[(i * 5 + i / 7) % 7];
    open_document(text);
    ASSERT_TRUE(measure_document());
    split_document();
    const std::string fronts = read_file(path("bifola.up"));
    const std::string backs = read_file(path("bifola.dwn"));
    EXPECT_EQ(fronts.size(), 151084u);
    EXPECT_EQ(fnv1a(fronts), 0xcd793995507fce99u);
    EXPECT_EQ(backs.size(), 151855u);
    EXPECT_EQ(fnv1a(backs), 0x63008108a9b674fcu);
}

struct RefusedCase {
    const char* name;
    std::int16_t top_margin, left_margin;
    const char* message;
};
void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

class RefusedHeader : public HeaderSplit, public testing::WithParamInterface<RefusedCase> {};

// Before a page file is made.
TEST_P(RefusedHeader, EndsTheRunSayingWhatItNeeds)
{
    const RefusedCase& c = GetParam();
    page_layout.top_margin = c.top_margin;
    page_layout.left_margin = c.left_margin;
    open_document(numbered_lines(100));
    set_options([](RunOptions& options) { options.header = true; });
    const StageExit end = run_to_exit(split_document);
    EXPECT_EQ(end.status, 1);
    EXPECT_EQ(end.out, std::string(c.message) + "Listo jefe!\n");
    EXPECT_FALSE(file_exists(path("bifola.up")));
    EXPECT_FALSE(file_exists(path("bifola.dwn")));
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, RefusedHeader,
    testing::Values(
        RefusedCase{"TopMarginOfOne", 1, 0,
                    "ERROR: --header necesita un margen superior de al menos 2 lineas (la cabecera y una en "
                    "blanco); tiene 1\n"},
        RefusedCase{"NoTopMargin", 0, 0,
                    "ERROR: --header necesita un margen superior de al menos 2 lineas (la cabecera y una en "
                    "blanco); tiene 0\n"},
        // Two pages: "Pagina 2 de 2, hoja 1" is 21 columns, the text 20.
        RefusedCase{"TextNarrowerThanTheNumbers", 3, 58,
                    "ERROR: --header necesita un texto de al menos 21 columnas para \"Pagina 2 de 2...\"; "
                    "tiene 20\n"}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

}  // namespace
