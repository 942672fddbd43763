// The layout from the command line in the real program: each value given
// reaches the form (read back from the pseudo-terminal), each one the
// form's keys could not reach is refused before anything is shown, and
// --no-form splits at once into the page files the form makes.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "expected_form.h"
#include "support/e2e_run.h"
#include "support/run_fixture.h"
#include "support/screen_fixture.h"
#include "support/screen_wait.h"
#include "support/terminal_session.h"

namespace {

namespace fs = std::filesystem;

// A run on the document in its own folder, which takes the page files; the
// printer is a print server that is not there, so a run that gets past the
// split waits for it with the page files written.
SessionOptions layout_run(const TempDir& dir, const std::string& document, std::vector<std::string> options)
{
    SessionOptions session;
    // The document goes first and the options follow in the order a case lists them, so a case
    // also fixes the order on the command line.
    session.arguments = {document};
    session.arguments.insert(session.arguments.end(), options.begin(), options.end());
    // The temporary folder and the working folder are both the test's own, so a file the run makes
    // through either shows up when the test lists that folder.
    session.environment["TMPDIR"] = dir.str();
    // CUPS takes the path of a domain socket here. Nothing creates this one in the new folder, so
    // the run can't reach a real printer of the machine.
    session.environment["CUPS_SERVER"] = (dir.path() / "no-print-server.sock").string();
    session.working_directory = dir.str();
    return session;
}

struct AcceptedCase {
    const char* name;
    std::vector<std::string> options;
    // All six values, including those the options did not name. A default that no longer fits is
    // pulled in: --page-length=50 moves the last line from 69 to 49, one short of the page, while
    // --page-width=60 moves the last column from 80 to 60, the full width. --last-line=2 likewise
    // brings the top margin from 3 to 1.
    PageLayout shown;  // what the form shows
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name; without it a
// failure would show the struct as raw bytes.
void PrintTo(const AcceptedCase& c, std::ostream* out) { *out << c.name; }

// PageLayout{page_length, page_width, top_margin, text_end_line, left_margin, text_end_column};
// the defaults are 72, 80, 3, 69, 0, 80.
const std::vector<AcceptedCase> accepted_cases{
    {"LongestPage", {"--page-length=150"}, {150, 80, 3, 69, 0, 80}},
    {"OneLinePage", {"--page-length=1"}, {1, 80, 0, 1, 0, 80}},
    {"ShorterPagePullsTheTextUp", {"--page-length=50"}, {50, 80, 3, 49, 0, 80}},
    {"TextToThePagesLastLine", {"--last-line=72"}, {72, 80, 3, 72, 0, 80}},
    {"TextOnTheFirstLine", {"--last-line=1", "--top-margin=0"}, {72, 80, 0, 1, 0, 80}},
    {"EarlyEndPullsTheMarginUp", {"--last-line=2"}, {72, 80, 1, 2, 0, 80}},
    {"HighestTopMargin", {"--top-margin=68"}, {72, 80, 68, 69, 0, 80}},
    {"WidestPage", {"--page-width=200", "--last-column=200", "--left-margin=199"}, {72, 200, 3, 69, 199, 200}},
    {"OneColumnPage", {"--page-width=1"}, {72, 1, 3, 69, 0, 1}},
    {"NarrowerPagePullsTheTextIn", {"--page-width=60", "--left-margin=10"}, {72, 60, 3, 69, 10, 60}},
    {"HighestLeftMargin", {"--left-margin=79"}, {72, 80, 3, 69, 79, 80}},
    {"AllSix",
     {"--top-margin=5", "--last-column=70", "--page-width=90", "--left-margin=8", "--last-line=60",
      "--page-length=66"},
     {66, 90, 5, 60, 8, 70}},
};

class LayoutOptionAccepted : public ::testing::TestWithParam<AcceptedCase> {};

TEST_P(LayoutOptionAccepted, ReachesTheForm)
{
    const AcceptedCase& c = GetParam();
    TempDir dir;
    TerminalSession session(layout_run(dir, write_document(dir, 3), c.options));
    // The key is sent once the prompt is on the screen; the form comes after it.
    ASSERT_TRUE(session.wait_for_text("[PRESIONE CUALQUIER TECLA]")) << session.standard_output();
    session.send(" ");
    const ScreenFixture form = expected_form("DOC.TXT", c.shown);
    std::string differences = compare_screen(form, screen_once_matching(session, form));
    EXPECT_TRUE(differences.empty()) << differences;
}

// The case's name becomes part of the test's name, so it has to be unique in the table and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Options, LayoutOptionAccepted, ::testing::ValuesIn(accepted_cases),
                         [](const auto& info) { return info.param.name; });

TEST(LayoutOptions, TheKeysStillChangeTheValuesGiven)
{
    TempDir dir;
    TerminalSession session(layout_run(dir, write_document(dir, 3), {"--top-margin=10", "--page-length=100"}));
    ASSERT_TRUE(session.wait_for_text("[PRESIONE CUALQUIER TECLA]"));
    session.send(" ");
    // The top margin given must be on the form before a key is sent, so the keys start from the
    // option's value and not from the default 3.
    ASSERT_TRUE(session.wait_for_text_at(" 10", 53, 4));
    session.send("Sp");
    // This is the change made by the last key, so once it shows, the key before it has been
    // handled too.
    ASSERT_TRUE(session.wait_for_text_at(" 99", 72, 15));
    const ScreenFixture form = expected_form("DOC.TXT", {99, 80, 11, 69, 0, 80});
    std::string differences = compare_screen(form, screen_once_matching(session, form));
    EXPECT_TRUE(differences.empty()) << differences;
}

struct RefusedCase {
    const char* name;
    std::vector<std::string> options;
    // Without the "ERROR: " in front and the line feed at the end, which the test adds.
    std::string message;
};
void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

// A value given outright is refused where a default would be pulled in: --top-margin=10 with
// --last-line=10 fails, since the margin may be 9 at most. The bounds come from the whole command
// line, whatever its order: --last-line=61 is held against the --page-length=60 that follows it.
const std::vector<RefusedCase> refused_cases{
    {"NoPage", {"--page-length=0"}, "--page-length=0 fuera de limites: de 1 a 150"},
    {"PageTooLong", {"--page-length=151"}, "--page-length=151 fuera de limites: de 1 a 150"},
    {"NoWidth", {"--page-width=0"}, "--page-width=0 fuera de limites: de 1 a 200"},
    {"PageTooWide", {"--page-width=201"}, "--page-width=201 fuera de limites: de 1 a 200"},
    {"TextEndsPastThePage", {"--last-line=73"},
     "--last-line=73 fuera de limites: de 1 a 72 (la pagina tiene 72 lineas)"},
    {"TextEndsPastAShorterPage", {"--last-line=61", "--page-length=60"},
     "--last-line=61 fuera de limites: de 1 a 60 (la pagina tiene 60 lineas)"},
    {"TextEndsBeforeTheFirstLine", {"--last-line=0"},
     "--last-line=0 fuera de limites: de 1 a 72 (la pagina tiene 72 lineas)"},
    {"NegativeTopMargin", {"--top-margin=-1"},
     "--top-margin=-1 fuera de limites: de 0 a 68 (el texto acaba en la linea 69)"},
    {"TopMarginPastItsEnd", {"--top-margin=10", "--last-line=10"},
     "--top-margin=10 fuera de limites: de 0 a 9 (el texto acaba en la linea 10)"},
    {"TextEndsPastTheWidth", {"--last-column=81"},
     "--last-column=81 fuera de limites: de 1 a 80 (la pagina tiene 80 columnas)"},
    {"TextEndsPastAWiderPage", {"--page-width=100", "--last-column=101"},
     "--last-column=101 fuera de limites: de 1 a 100 (la pagina tiene 100 columnas)"},
    {"NegativeLeftMargin", {"--left-margin=-1"},
     "--left-margin=-1 fuera de limites: de 0 a 79 (el texto acaba en la columna 80)"},
    {"LeftMarginPastItsEnd", {"--left-margin=80"},
     "--left-margin=80 fuera de limites: de 0 a 79 (el texto acaba en la columna 80)"},
    {"BeyondAnyPage", {"--page-length=99999999999"},
     "--page-length=99999999999 fuera de limites: de 1 a 150"},
};

class LayoutOptionRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(LayoutOptionRefused, NamesTheOptionAndItsBoundsBeforeAnythingIsShown)
{
    const RefusedCase& c = GetParam();
    TempDir dir;
    TerminalSession session(layout_run(dir, write_document(dir, 3), c.options));
    // No key is sent, so the run has to end by itself.
    EXPECT_EQ(session.wait_exit(), 1);
    EXPECT_EQ(session.standard_output(), "ERROR: " + c.message + "\n");
    // This sequence switches a terminal to its alternate screen; its absence from the output shows
    // that the full-screen display never started.
    EXPECT_EQ(session.terminal_output().find("\x1b[?1049h"), std::string::npos) << "the screen was taken";
    EXPECT_EQ(folder_names(dir.path()), std::vector<std::string>{"DOC.TXT"});
}

INSTANTIATE_TEST_SUITE_P(Options, LayoutOptionRefused, ::testing::ValuesIn(refused_cases),
                         [](const auto& info) { return info.param.name; });

// ---- --no-form ----

struct PageFileTexts {
    std::string front, back;
};

// Waits until the run waits for the printer, the split done; the page
// files as they stand then.
PageFileTexts page_files_at_the_printer_wait(TerminalSession& session, const TempDir& dir)
{
    // EXPECT and not ASSERT, because ASSERT can return only from a void function. After a timeout
    // the files are still read, as far as they got.
    EXPECT_TRUE(session.wait_for_text("PRINTER NOT READY", step_timeout))
        << session.standard_output() << session.screen_text();
    return {file_text(dir.front()), file_text(dir.back())};
}

TEST(LayoutOptions, NoFormSplitsAtOnceIntoThePageFilesTheFormMakes)
{
    // The same layout is reached by keys in the first run and by these options in the second.
    const std::vector<std::string> layout{"--page-length=70", "--top-margin=2", "--left-margin=5"};
    PageFileTexts from_form, from_options;
    {
        TempDir dir;
        TerminalSession session(layout_run(dir, write_document(dir, 200), {}));
        ASSERT_TRUE(session.wait_for_text("[PRESIONE CUALQUIER TECLA]"));
        session.send(" ");
        ASSERT_TRUE(session.wait_for_text("Ancho de pagina"));
        session.send("ppsIIIII");
        ASSERT_TRUE(session.wait_for_text_at("  5", 41, 13));
        const ScreenFixture form = expected_form("DOC.TXT", {70, 80, 2, 69, 5, 80});
        std::string differences = compare_screen(form, screen_once_matching(session, form));
        // Stops here if the keys led to another layout, which would otherwise appear later as a
        // difference between the page files.
        ASSERT_TRUE(differences.empty()) << differences;
        session.send("E");
        from_form = page_files_at_the_printer_wait(session, dir);
    }
    {
        TempDir dir;
        std::vector<std::string> options = layout;
        options.push_back("--no-form");
        TerminalSession session(layout_run(dir, write_document(dir, 200), options));
        ASSERT_TRUE(session.wait_for_text("[PRESIONE CUALQUIER TECLA]"));
        session.send(" ");
        from_options = page_files_at_the_printer_wait(session, dir);
        // Searches all that the terminal received, not just the last screen, so a form shown for a
        // moment would be found as well.
        EXPECT_EQ(session.terminal_output().find("Ancho de pagina"), std::string::npos) << "the form was shown";
    }
    // 200 lines of 67 a page: three pages, fronts 1 and 3, back 2; each of
    // 70 lines, the text 5 spaces in on the fronts.
    EXPECT_EQ(count_lines(from_options.front), 140);
    EXPECT_EQ(count_lines(from_options.back), 70);
    // The line ends on both sides make the indent exactly five spaces and keep "linea 10" from
    // matching.
    EXPECT_NE(from_options.front.find("\r\n     linea 1\r\n"), std::string::npos);
    // Compared inside EXPECT_TRUE so that a failure does not print both files whole.
    EXPECT_TRUE(from_options.front == from_form.front) << "the fronts differ";
    EXPECT_TRUE(from_options.back == from_form.back) << "the backs differ";
}

// Lines of 80 characters: the longest measures 81 with its line feed, one
// more than the default text block, as the form's keys count it.
std::string write_wide_document(const TempDir& dir)
{
    std::string text;
    for (int i = 0; i < 5; ++i)
        text += std::string(80, static_cast<char>('a' + i)) + "\r\n";
    const fs::path path = dir.path() / "ANCHO.TXT";
    write_file(path.string(), text);
    return path.string();
}

TEST(LayoutOptions, NoFormRefusesATextBlockNarrowerThanTheLongestLine)
{
    // What counts is the text block, not the page: in the second case columns 11 to 90 hold 80
    // characters, although the page is 120 wide.
    for (const auto& [options, message] : std::vector<std::pair<std::vector<std::string>, std::string>>{
             {{"--no-form"}, "necesita 81 columnas y el texto tiene 80 (de la 1 a la 80)"},
             {{"--no-form", "--page-width=120", "--last-column=90", "--left-margin=10"},
              "necesita 81 columnas y el texto tiene 80 (de la 11 a la 90)"}}) {
        // The last option differs between the two cases and so tells which one failed.
        SCOPED_TRACE(options.back());
        TempDir dir;
        TerminalSession session(layout_run(dir, write_wide_document(dir), options));
        ASSERT_TRUE(session.wait_for_text("[PRESIONE CUALQUIER TECLA]"));
        // Unlike a value out of bounds, this refusal comes only after the first screen and its
        // key.
        session.send(" ");
        EXPECT_EQ(session.wait_exit(), 1);
        EXPECT_EQ(session.standard_output(), "ERROR: la linea mas larga del documento " + message +
                                                 ": cambie --left-margin o --last-column\n");
        EXPECT_EQ(folder_names(dir.path()), std::vector<std::string>{"ANCHO.TXT"}) << "a page file was made";
    }
    // One column more holds it: the split goes on.
    TempDir dir;
    // The page is widened along with the text, since a last column of 81 would be refused on a
    // page of 80.
    TerminalSession session(
        layout_run(dir, write_wide_document(dir), {"--no-form", "--page-width=81", "--last-column=81"}));
    ASSERT_TRUE(session.wait_for_text("[PRESIONE CUALQUIER TECLA]"));
    session.send(" ");
    PageFileTexts files = page_files_at_the_printer_wait(session, dir);
    // The line end right after the 80 letters shows that the first line was written whole and not
    // cut.
    EXPECT_NE(files.front.find(std::string(80, 'a') + "\r\n"), std::string::npos);
}

}  // namespace
