// The split stage in English, the real program in a pseudo-terminal on a
// private print server: the split screen of a text, a booklet, a PDF
// document and a PostScript one being converted, compared with its English
// picture (the fields where they are in Spanish); the messages of a
// PostScript document Ghostscript rejects, of page files another run
// holds and of a header that has no room; and the words the test sheets
// print, read back from their PDF.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "files/held_file.h"
#include "print_session.h"
#include "support/cups_server.h"
#include "support/e2e_run.h"
#include "support/pdf_documents.h"
#include "support/pdf_words.h"
#include "support/postscript_documents.h"
#include "support/run_fixture.h"
#include "support/screen_fixture.h"
#include "support/screen_wait.h"
#include "support/terminal_session.h"

namespace {

namespace fs = std::filesystem;

// A run of the document in dir, in English.
SessionOptions english_run(const TempDir& dir, const std::string& document, const std::vector<std::string>& flags)
{
    SessionOptions run = document_run(dir, document, flags);
    in_english(run);
    return run;
}

// Past the splash, and for a text past the English layout form with "E".
void to_the_split(TerminalSession& session, bool form)
{
    ASSERT_NO_FATAL_FAILURE(pass_splash_in_any_language(session, step_timeout));
    if (form) {
        ASSERT_TRUE(session.wait_for_text_at("A: page width", 45, 1, step_timeout)) << session.screen_text();
        session.send("E");
    }
}

// The lines a run wrote on standard output.
std::vector<std::string> output_lines(const std::string& output)
{
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < output.size();) {
        const std::size_t end = std::min(output.find('\n', start), output.size());
        lines.push_back(output.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// A run that ends by itself with status 1 and two lines on standard
// output: the reason (after its prefix) and what follows it; both given.
std::vector<std::string> refusal_lines(TerminalSession& session)
{
    EXPECT_EQ(session.wait_exit(step_timeout), 1) << session.screen_text();
    std::vector<std::string> lines = output_lines(session.standard_output());
    EXPECT_EQ(lines.size(), 2u) << session.standard_output();
    lines.resize(2);
    return lines;
}

// ---- The split screen ----

enum class Kind { text, pdf };
struct SplitCase {
    const char* name;
    Kind kind;
    std::vector<std::string> flags;
    std::string lines_field, sheets_field;  // as the split leaves them
};
void PrintTo(const SplitCase& c, std::ostream* out) { *out << c.name; }

class EnglishSplitScreenE2E : public testing::TestWithParam<SplitCase> {};

// The queue is stopped: the run waits on the split screen, its counts
// written, until ESC.
TEST_P(EnglishSplitScreenE2E, IsTheSpanishPictureInEnglishWithItsCountsInPlace)
{
    const SplitCase& c = GetParam();
    CupsServer server;
    server.make_default(server.driver_queue());
    server.disable();
    TempDir dir;
    const std::string document = c.kind == Kind::text ? write_document(dir, 150)
                                                       : write_pdf_document(dir.path(), numbered_pages(5));
    TerminalSession session(english_run(dir, document, c.flags));
    ASSERT_NO_FATAL_FAILURE(to_the_split(session, c.kind == Kind::text));
    const ScreenFixture expected =
        split_screen(c.lines_field, c.sheets_field, not_ready, blinking_light_red, english_split);
    EXPECT_EQ(compare_screen(expected, screen_once_matching(session, expected, step_timeout)), "");
    session.send(escape);
    EXPECT_EQ(session.wait_exit(step_timeout), 0) << session.screen_text();
    EXPECT_EQ(session.standard_output(), "ESCAPE\n");
}

INSTANTIATE_TEST_SUITE_P(
    Documents, EnglishSplitScreenE2E,
    // 150 lines: three pages of 66 text lines, 216 lines, a back; a PDF
    // of 5 pages on 3 sheets.
    testing::Values(SplitCase{"Text", Kind::text, {}, "216", "1    "},
                    SplitCase{"TextBooklet", Kind::text, {"--booklet"}, "216", "1    "},
                    SplitCase{"PdfDocument", Kind::pdf, {}, "5", "3    "},
                    SplitCase{"PdfBooklet", Kind::pdf, {"--booklet"}, "5", "3    "}),
    [](const testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

// A PostScript document that never ends: the split screen says it is being
// converted, in English, inside its box; ESC ends the run as ever.
TEST(EnglishPostScriptE2E, TheSplitScreenSaysItIsConverting)
{
    TempDir dir;
    const std::string document = (dir.path() / "bucle.ps").string();
    write_file(document, "%!PS\n{} loop\n");
    TerminalSession session(english_run(dir, document, {}));
    ASSERT_NO_FATAL_FAILURE(to_the_split(session, false));
    ScreenFixture expected = load_screen_fixture(english_split);
    put_text(expected, 28, 6, "Converting PostScript...", 0x0B);
    EXPECT_EQ(compare_screen(expected, screen_once_matching(session, expected, step_timeout)), "");
    session.send(escape);
    EXPECT_EQ(session.wait_exit(step_timeout), 0) << session.screen_text();
    EXPECT_EQ(session.standard_output(), "ESCAPE\n");
}

// The one line of the run's end that says why, in English: Ghostscript's
// own reason as it wrote it.
TEST(EnglishPostScriptE2E, ARejectedDocumentIsNamedWithGhostscriptsReason)
{
    CupsServer server;
    server.make_default(server.driver_queue());
    TempDir dir;
    const std::string document = (dir.path() / "roto.ps").string();
    write_file(document, "%!PS\n/Times-Roman findfont 12 scalefont setfont\n/palabra nodefinida\nshowpage\n");
    TerminalSession session(english_run(dir, document, {}));
    ASSERT_NO_FATAL_FAILURE(to_the_split(session, false));
    const std::vector<std::string> lines = refusal_lines(session);  // the reason, the farewell
    EXPECT_TRUE(lines[0].ends_with(": Ghostscript could not convert " + document +
                                   " to PDF (Error: /undefined in nodefinida)"))
        << lines[0];
    EXPECT_TRUE(server.jobs().empty());
}

// ---- Page files another run holds ----

struct BusyCase {
    const char* name;
    bool test_sheets;
    std::string advice;  // the line after the reason
};
void PrintTo(const BusyCase& c, std::ostream* out) { *out << c.name; }

class EnglishBusyPageFilesE2E : public testing::TestWithParam<BusyCase> {};

// Held here as another run holds them: the run is refused before its
// splash, told in English what holds them and where else to go.
TEST_P(EnglishBusyPageFilesE2E, SaysWhoHoldsThemAndWhereElseToGo)
{
    const BusyCase& c = GetParam();
    CupsServer server;
    TempDir dir;
    HeldFile fronts, backs;
    ASSERT_EQ(fronts.hold(dir.front().string()), HoldResult::held);
    ASSERT_EQ(backs.hold(dir.back().string()), HoldResult::held);
    SessionOptions run = c.test_sheets ? document_run(dir, "--test-sheets", {}) : run_options(dir, 10);
    in_english(run);
    TerminalSession session(run);
    const std::vector<std::string> lines = refusal_lines(session);
    EXPECT_TRUE(lines[0].ends_with(": another run of bifola that is still going holds " + dir.front().string() +
                                   " and " + dir.back().string()))
        << lines[0];
    EXPECT_EQ(lines[1], c.advice);
    EXPECT_EQ(session.terminal_output().find("B I F O L A"), std::string::npos) << "the splash was shown";
}

INSTANTIATE_TEST_SUITE_P(
    Runs, EnglishBusyPageFilesE2E,
    testing::Values(BusyCase{"Document", false, "Use another folder for the page files: bifola DOCUMENT DIR/"},
                    BusyCase{"TestSheets", true, "Use another temporary folder: TMPDIR=FOLDER bifola --test-sheets"}),
    [](const testing::TestParamInfo<BusyCase>& info) { return std::string(info.param.name); });

// ---- A header with no room ----

struct HeaderRefusalCase {
    const char* name;
    std::vector<std::string> flags;  // besides --header --no-form
    std::string reason;
};
void PrintTo(const HeaderRefusalCase& c, std::ostream* out) { *out << c.name; }

class EnglishHeaderRefusalE2E : public testing::TestWithParam<HeaderRefusalCase> {};

// Refused at the split, before a page file is written, in English with
// the numbers of its own words.
TEST_P(EnglishHeaderRefusalE2E, SaysWhatTheHeaderNeeds)
{
    const HeaderRefusalCase& c = GetParam();
    CupsServer server;
    TempDir dir;
    std::vector<std::string> flags = {"--header", "--no-form"};
    flags.insert(flags.end(), c.flags.begin(), c.flags.end());
    TerminalSession session(english_run(dir, write_document(dir, 300), flags));
    ASSERT_NO_FATAL_FAILURE(pass_splash_in_any_language(session, step_timeout));
    const std::vector<std::string> lines = refusal_lines(session);
    EXPECT_TRUE(lines[0].ends_with(": " + c.reason)) << lines[0];
    EXPECT_TRUE(server.jobs().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, EnglishHeaderRefusalE2E,
    // 300 lines are 5 pages on 3 sheets: "Page 5 of 5, sheet 3" takes 20
    // columns.
    testing::Values(
        HeaderRefusalCase{"TopMarginOfOne",
                          {"--top-margin=1"},
                          "--header needs a top margin of at least 2 lines (the header and a blank one); it has 1"},
        HeaderRefusalCase{"TextBlockOfTen",
                          {"--left-margin=70"},
                          "--header needs a text block of at least 20 columns for \"Page 5 of 5...\"; it has 10"}),
    [](const testing::TestParamInfo<HeaderRefusalCase>& info) { return std::string(info.param.name); });

// ---- The test sheets' printed words ----

// A page's words in reading order, each run of the large marks' ink left
// out.
std::string page_words(const PdfPage& page)
{
    std::string text;
    for (const PdfWord& word : page.words)
        if (std::none_of(word.text.begin(), word.text.end(), [](char c) { return c & 0x80; }))
            text += (text.empty() ? "" : " ") + word.text;
    return text;
}

std::vector<std::string> printed_pages(const std::string& received, const TempDir& dir, const std::string& name)
{
    const fs::path path = dir.path() / name;
    write_file(path.string(), pdf_in_job(received));
    std::vector<std::string> pages;
    for (const PdfPage& page : read_pdf_words(path.string()))
        pages.push_back(page_words(page));
    return pages;
}

// Both sides to a queue with a driver, which prints PDF: every word on
// them in English, the large "front" and "back" and their numbers aside.
TEST(EnglishTestSheetsE2E, PrintTheirWordsInEnglish)
{
    CupsServer server;
    server.make_default(server.driver_queue());
    TempDir dir;
    SessionOptions run = document_run(dir, "--test-sheets", {});
    run.environment["XDG_CONFIG_HOME"] = (dir.path() / "config").string();
    in_english(run);
    TerminalSession session(run);
    ASSERT_NO_FATAL_FAILURE(pass_splash_in_any_language(session, step_timeout));
    ASSERT_NO_FATAL_FAILURE(print_sides_in_any_language(session, server, 2));
    const std::vector<std::string> received = server.received();
    ASSERT_EQ(received.size(), 2u);
    const std::string fronts_words = "THIS EDGE WENT INTO THE PRINTER FIRST Sheet # of 2, front "
                                     "When both are out, put them back in the tray on their blank side, "
                                     "as you always will with BIFOLA, and go on on the screen.";
    const std::string backs_words = "Sheet # of 2, back If all went well, it is behind front # and the same way up.";
    auto numbered = [](std::string words, int sheet) {
        std::replace(words.begin(), words.end(), '#', static_cast<char>('0' + sheet));
        return words;
    };
    EXPECT_EQ(printed_pages(received[0], dir, "fronts.pdf"),
              (std::vector<std::string>{numbered(fronts_words, 1), numbered(fronts_words, 2)}));
    EXPECT_EQ(printed_pages(received[1], dir, "backs.pdf"),
              (std::vector<std::string>{numbered(backs_words, 1), numbered(backs_words, 2)}));
}

}  // namespace
