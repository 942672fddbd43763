// The program's own words in English (LANGUAGE=en), from the real binary
// with the catalogue built beside it: --help, the usage text and
// --version; the messages of the ways a run is refused (the command line,
// the document, the destination, the terminal), each as a whole English
// sentence with its values in place; the splash screen in its English
// image; the farewell and the warning that come at a run's end. The texts
// that are English already ("EXITING BIFOLA") stay as they are.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "support/cups_server.h"
#include "support/e2e_run.h"
#include "support/pdf_documents.h"
#include "support/pdf_words.h"
#include "support/run_fixture.h"
#include "support/screen_fixture.h"
#include "support/screen_wait.h"
#include "support/terminal_session.h"

namespace {

namespace fs = std::filesystem;

// Runs the bifola binary and checks its words against the expected English. Runs without a
// terminal go through run_plain, which takes environment values such as this map and gives back
// status, output and errors. Runs inside one fill a SessionOptions, pass it to in_english and
// construct a TerminalSession, which is then waited on, sent keys and read. Refusals are tables of
// cases fed to parameterised tests; screens and farewells have tests of their own. Options have to
// be complete before the session is constructed, and closing messages are read after wait_exit,
// when the run can add nothing more.
const std::map<std::string, std::string> english_environment{{"LANGUAGE", "en"}};

// A run in the terminal in English, to a file: no printer is needed.
SessionOptions english_run(const TempDir& dir, std::vector<std::string> arguments)
{
    SessionOptions options;
    options.arguments = std::move(arguments);
    options.environment["TMPDIR"] = dir.str();
    // Names a socket inside the fresh temporary folder, where nothing creates one, so a run cannot
    // reach a real print server of the machine and depend on its printers.
    options.environment["CUPS_SERVER"] = (dir.path() / "no-print-server.sock").string();
    options.working_directory = dir.str();
    in_english(options);
    return options;
}

// Opened as binary and copied whole through the stream buffer, so line ends and the final newline
// take part in the comparison.
std::string fixture_text(const std::string& name)
{
    std::ifstream in(std::string(BIFOLA_TEST_DATA) + "/program/fixtures/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // A file that cannot be opened sets failbit, which is neither good nor eof, so the failure
    // names the fixture. EXPECT does not stop the test: an empty string is still returned, and the
    // comparison in the caller fails as well.
    EXPECT_TRUE(in.good() || in.eof()) << name;
    return text.str();
}

// ---- The command line's own answers ----

// --help is the usage text and the options, every line of it English; the
// usage text alone is its start.
TEST(EnglishE2E, HelpAndUsageAreInEnglish)
{
    // One fixture serves both checks, so a change to the usage text has to be made in a single
    // place, the start of help-en.txt.
    const std::string help = fixture_text("help-en.txt");
    PlainRun run = run_plain({"--help"}, english_environment);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, help);
    EXPECT_EQ(run.errors, "");

    PlainRun usage = run_plain({}, english_environment);
    EXPECT_EQ(usage.status, 0);
    // Expects everything before the first "OPTIONS" in the help. The usage text must therefore not
    // contain that word itself, or the expected text would be cut short; if the word left the
    // fixture, find would give npos and the whole help would be expected.
    EXPECT_EQ(usage.output, help.substr(0, help.find("OPTIONS")));
}

TEST(EnglishE2E, VersionSaysItsCopyrightInEnglish)
{
    PlainRun run = run_plain({"--version"}, english_environment);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output,
              "bifola 2.1\n"
              "Copyright (C) 2026 the authors of BIFOLA\n"
              "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
              "This is free software: you are free to change and redistribute it.\n"
              "There is NO WARRANTY, to the extent permitted by law.\n");
}

// A wrong command line: what was wrong, then where the options are told.
struct OptionCase {
    // The words after the program name, in order. Some cases depend on two of them together, such
    // as --page-length=1 followed by --last-line=2.
    std::vector<std::string> arguments;
    const char* message;  // after "ERROR: "
    // False for options that are well formed but clash with each other, name an unknown paper or
    // leave the range the page allows; their message already says what to change.
    bool help_hint;       // "Try 'bifola --help'...": a fault of the command line's words
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// OptionCase. It shows the command line of a failing case instead of the bytes of the struct.
void PrintTo(const OptionCase& c, std::ostream* out)
{
    for (const std::string& argument : c.arguments)
        *out << argument << ' ';
}

// Adds nothing to TestWithParam; it exists to give the suite a name and a parameter type, which
// TEST_P and the instantiation below both refer to.
class EnglishOptionsE2E : public testing::TestWithParam<OptionCase> {};

TEST_P(EnglishOptionsE2E, AreRefusedInEnglish)
{
    const OptionCase& c = GetParam();
    PlainRun run = run_plain(c.arguments, english_environment);
    EXPECT_EQ(run.status, 1);
    // The refusal is expected on standard output, with standard error empty. For {"--pdf"} the
    // text is "ERROR: missing document", a newline, and the line with the hint; with help_hint
    // false it ends after the first newline.
    EXPECT_EQ(run.output, std::string("ERROR: ") + c.message + "\n" +
                              (c.help_hint ? "Try 'bifola --help' for more information.\n" : ""));
    EXPECT_EQ(run.errors, "");
}

INSTANTIATE_TEST_SUITE_P(
    Values, EnglishOptionsE2E,
    testing::Values(
        OptionCase{{"--colour", "DOC.TXT"}, "invalid option: --colour", true},
        OptionCase{{"DOC.TXT", "--output"}, "missing value for --output", true},
        OptionCase{{"--media=", "DOC.TXT"}, "missing value for --media", true},
        OptionCase{{"--pdf"}, "missing document", true},
        OptionCase{{"--copies=0", "DOC.TXT"}, "invalid number of copies: 0", true},
        OptionCase{{"--sheets=5-2", "DOC.TXT"}, "invalid range of sheets: 5-2", true},
        OptionCase{{"--booklet=1000", "DOC.TXT"}, "invalid number of sheets per signature: 1000", true},
        OptionCase{{"--page-length=x", "DOC.TXT"}, "--page-length is not a number: x", true},
        OptionCase{{"--test-sheets", "DOC.TXT"}, "--test-sheets takes no document: DOC.TXT", true},
        OptionCase{{"--media=nada", "DOC.TXT"}, "unknown paper: nada", false},
        OptionCase{{"--booklet", "--text", "DOC.TXT"},
                   "--booklet does not go with --text: text cannot put two pages on one side", false},
        OptionCase{{"--test-sheets", "--output=x.pdf"}, "--test-sheets prints on the printer, without --output",
                   false},
        OptionCase{{"--test-sheets", "--booklet"},
                   "--test-sheets prints sheets of one page per side, without --booklet", false},
        OptionCase{{"--test-sheets", "--copies=2"}, "--test-sheets prints each sheet once, without --copies", false},
        OptionCase{{"--test-sheets", "--header"}, "--test-sheets prints its own pages, without --header", false},
        OptionCase{{"--test-sheets", "--sheets=2"}, "--test-sheets prints its two sheets, without --sheets", false},
        OptionCase{{"--page-length=0", "DOC.TXT"}, "--page-length=0 out of range: 1 to 150", false},
        OptionCase{{"--page-length=1", "--last-line=2", "DOC.TXT"},
                   "--last-line=2 out of range: 1 to 1 (the page has 1 line)", false},
        OptionCase{{"--last-line=73", "DOC.TXT"}, "--last-line=73 out of range: 1 to 72 (the page has 72 lines)",
                   false},
        OptionCase{{"--top-margin=69", "DOC.TXT"}, "--top-margin=69 out of range: 0 to 68 (the text ends on line 69)",
                   false},
        OptionCase{{"--page-width=1", "--last-column=2", "DOC.TXT"},
                   "--last-column=2 out of range: 1 to 1 (the page has 1 column)", false},
        OptionCase{{"--last-column=81", "DOC.TXT"},
                   "--last-column=81 out of range: 1 to 80 (the page has 80 columns)", false},
        OptionCase{{"--left-margin=80", "DOC.TXT"},
                   "--left-margin=80 out of range: 0 to 79 (the text ends at column 80)", false}));

// ---- The document and the destination, before the splash ----

struct RefusedCase {
    // Becomes the last part of the test's name through the lambda at the end of the instantiation,
    // so it must be unique there and made of letters, digits or underscores, as GoogleTest
    // requires.
    const char* name;
    // The extension is mostly for the reader, but the JPEG case relies on it: its maker cuts four
    // characters, ".jpg", off the path.
    const char* file;  // in the test's folder
    // Writes the document at path (dir: the test's folder); nothing for a
    // document that is not there.
    std::function<void(const std::string& path, const TempDir& dir)> make;
    // Placed before the document on the command line.
    std::vector<std::string> flags;
    const char* message;  // the whole output; PATH is the document's path, or "(input)" piped
    // When true, the argument is "-" and the bytes of the file are sent through a pipe, so the
    // program has no path to put in its message.
    bool piped = false;
    // Extra variables for the run under test, not for the tools that make the document. TMPDIR and
    // CUPS_SERVER are set afterwards and would replace entries of the same name.
    std::map<std::string, std::string> environment = {};
};
void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

// The name is fixed: cases whose file is "three.pdf" call this for its effect and ignore their
// path argument, because both come to the same file. Changing the name here would leave those
// cases without a document.
std::string three_pages(const TempDir& dir)
{
    std::string path = (dir.path() / "three.pdf").string();
    make_pdf(path, numbered_pages(3));
    return path;
}

// Writes a signature followed by other bytes, enough for a file that is recognised by its start
// without being a valid image or archive. Taking a std::string keeps the length explicit, as the
// ZIP case does with its count of 4.
void write_start(const std::string& path, const std::string& start) { write_file(path, start + "\nrest\n"); }

// Makes real PostScript by converting the three-page PDF, which stays beside it in the folder.
// pdftops has to be installed where the tests run.
void write_postscript_pages(const std::string& path, const TempDir& dir)
{
    run_checked({"pdftops", three_pages(dir), path});
}

class EnglishRefusalsE2E : public testing::TestWithParam<RefusedCase> {};

TEST_P(EnglishRefusalsE2E, AreOneEnglishSentenceBeforeTheSplash)
{
    const RefusedCase& c = GetParam();
    TempDir dir;
    const std::string document = (dir.path() / c.file).string();
    // An empty function, made from nullptr in the Missing case, leaves the path without a file,
    // which is the condition that case wants.
    if (c.make)
        c.make(document, dir);
    SessionOptions options;
    options.arguments = c.flags;
    options.arguments.push_back(c.piped ? "-" : document);
    // Copied first so that the assignments after it add to the case's variables; in the other
    // order this line would wipe out TMPDIR and CUPS_SERVER.
    options.environment = c.environment;
    options.environment["TMPDIR"] = dir.str();
    options.environment["CUPS_SERVER"] = (dir.path() / "no-print-server.sock").string();
    options.input_pipe = c.piped;
    in_english(options);
    TerminalSession session(options);
    // The document can be sent only once the session exists, and before the wait for its exit,
    // since the program has to read the start of its input to tell what it is.
    if (c.piped)
        pipe_document(session, file_text(document));
    // ASSERT rather than EXPECT: if the run has not ended with status 1, comparing its output
    // would only add noise, and the screen text shows where it stopped.
    ASSERT_EQ(session.wait_exit(step_timeout), 1) << session.screen_text();
    std::string message = c.message;
    const std::string path_mark = "PATH";
    // Replaces every mark, as the gzip message has two. For a pipe, "ERROR: PATH is" becomes
    // "ERROR: (input) is". The search starts again from the beginning after each replacement, so
    // the loop ends because the text put in does not contain PATH itself.
    for (std::size_t at; (at = message.find(path_mark)) != std::string::npos;)
        message.replace(at, path_mark.size(), c.piped ? "(input)" : document);
    EXPECT_EQ(session.standard_output(), message);
    // The message alone does not prove the order; this checks that the splash was not drawn on the
    // terminal before the refusal.
    EXPECT_EQ(session.terminal_output().find("PRESS ANY KEY"), std::string::npos) << "the splash was shown";
}

// gzip replaces letter.txt with letter.txt.gz. In the cases here that is already the path asked
// for, and renaming a file to its own name succeeds without effect; with another name in the case
// the rename would move it there.
void write_gzip(const std::string& path, const TempDir& dir)
{
    std::string text = (dir.path() / "letter.txt").string();
    write_file(text, "a letter\n");
    run_checked({"gzip", text});
    fs::rename(text + ".gz", path);
}

// Each maker runs in the test's own process, with its own PATH. That is why the last case can
// still call pdftops to write report.ps while the bifola run gets PATH=/nonexistent and finds no
// gs. That variable is unrelated to the PATH mark inside the messages.
INSTANTIATE_TEST_SUITE_P(
    Documents, EnglishRefusalsE2E,
    testing::Values(
        RefusedCase{"Missing", "MISSING.TXT", nullptr, {},
                    "ERROR: file not found\nRun BIFOLA.EXE without parameters to read the HELP\n"},
        RefusedCase{"Png", "photo.png",
                    [](const std::string& path, const TempDir&) { write_start(path, "\x89PNG\r\n\x1a\n"); }, {},
                    "ERROR: PATH is a PNG image, not a text or a PDF\n"},
        RefusedCase{"Jpeg", "photo.jpg",
                    [](const std::string& path, const TempDir& dir) {
                        // pdftoppm adds ".jpg" to the name it is given, so "photo.jpg" is passed
                        // as "photo". -singlefile writes the first page without a page number in
                        // the name, and 10 dots per inch keeps the image small.
                        run_checked({"pdftoppm", "-jpeg", "-r", "10", "-singlefile", three_pages(dir),
                                     path.substr(0, path.size() - 4)});
                    },
                    {}, "ERROR: PATH is a JPEG image, not a text or a PDF\n"},
        RefusedCase{"Gif", "drawing.gif", [](const std::string& path, const TempDir&) { write_start(path, "GIF89a"); },
                    {}, "ERROR: PATH is a GIF image, not a text or a PDF\n"},
        RefusedCase{"OfficeDocument", "letter.odt",
                    [](const std::string& path, const TempDir&) { write_start(path, std::string("PK\x03\x04", 4)); },
                    {}, "ERROR: PATH is a ZIP archive (as an office document is), not a text or a PDF\n"},
        RefusedCase{"Gzip", "letter.txt.gz", write_gzip, {},
                    "ERROR: PATH is a file compressed with gzip, not a text or a PDF; "
                    "to print it: zcat PATH | bifola -\n"},
        RefusedCase{"GzipFromAPipe", "letter.txt.gz", write_gzip, {},
                    "ERROR: PATH is a file compressed with gzip, not a text or a PDF; "
                    "to print it: zcat FILE | bifola -\n",
                    true},
        RefusedCase{"Program", "program",
                    [](const std::string& path, const TempDir&) { fs::copy_file("/bin/true", path); }, {},
                    "ERROR: PATH is a program (ELF), not a text or a PDF\n"},
        RefusedCase{"PdfAsText", "three.pdf", [](const std::string&, const TempDir& dir) { three_pages(dir); },
                    {"--text"}, "ERROR: PATH is a PDF: --text cannot print it as text\n"},
        RefusedCase{"PdfWithAHeader", "three.pdf", [](const std::string&, const TempDir& dir) { three_pages(dir); },
                    {"--header"}, "ERROR: PATH is a PDF: it has its own pages, --header is for text documents\n"},
        RefusedCase{"PdfWithAPassword", "locked.pdf",
                    [](const std::string& path, const TempDir& dir) {
                        // The arguments are the user password, the owner password and the key
                        // length. The user password must not be empty, or the PDF would open
                        // without asking.
                        run_checked({"qpdf", "--encrypt", "user", "owner", "256", "--", three_pages(dir), path});
                    },
                    {}, "ERROR: the PDF PATH asks for a password (invalid password)\n"},
        RefusedCase{"PdfBeyondRepair", "broken.pdf",
                    [](const std::string& path, const TempDir&) { write_file(path, "%PDF-1.4\nno PDF here\n"); },
                    {},
                    "ERROR: cannot read the PDF PATH (unable to find trailer dictionary while recovering damaged "
                    "file)\n"},
        RefusedCase{"PdfWithoutPages", "empty.pdf",
                    [](const std::string& path, const TempDir&) { run_checked({"qpdf", "--empty", path}); }, {},
                    "ERROR: the PDF PATH has no pages\n"},
        RefusedCase{"PostScriptAsText", "report.ps", write_postscript_pages, {"--text"},
                    "ERROR: PATH is PostScript: --text cannot print it as text\n"},
        RefusedCase{"PostScriptWithAHeader", "report.ps", write_postscript_pages, {"--header"},
                    "ERROR: PATH is PostScript: it has its own pages, --header is for text documents\n"},
        RefusedCase{"PostScriptWithoutGhostscript", "report.ps", write_postscript_pages, {},
                    "ERROR: PATH is PostScript, and Ghostscript (gs) is not there to convert it to PDF: "
                    "install the package ghostscript\n",
                    false, {{"PATH", "/nonexistent"}}}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

// Standard input that is the terminal itself has no document to give.
TEST(EnglishE2E, StandardInputThatIsTheTerminalIsRefused)
{
    TempDir dir;
    SessionOptions options;
    // No input is redirected here, so "-" leads the program to the session's own terminal.
    options.arguments = {"-"};
    options.environment["TMPDIR"] = dir.str();
    in_english(options);
    TerminalSession session(options);
    ASSERT_EQ(session.wait_exit(step_timeout), 1) << session.screen_text();
    EXPECT_EQ(session.standard_output(),
              "ERROR: bifola - reads the document from standard input, which is the terminal: "
              "send it through a pipe (ls -l | bifola -)\n");
}

// Standard input that cannot be read (a folder).
TEST(EnglishE2E, UnreadableStandardInputIsRefused)
{
    TempDir dir;
    SessionOptions options;
    options.arguments = {"-"};
    options.environment["TMPDIR"] = dir.str();
    in_english(options);
    // Opening a folder for reading succeeds and the read then fails with EISDIR, which gives the
    // reason in the message. It has to be set before the session starts.
    take_input_from(options, dir.str());
    TerminalSession session(options);
    ASSERT_EQ(session.wait_exit(step_timeout), 1) << session.screen_text();
    EXPECT_EQ(session.standard_output(), "ERROR: cannot read standard input (Is a directory)\n");
}

// Without a terminal, or with one of a type it cannot use, the run cannot
// show its screens: it says so on standard error.
TEST(EnglishE2E, UnusableTerminalIsSaidOnStandardError)
{
    TempDir dir;
    // Run without a controlling terminal, opening /dev/tty fails with ENXIO, whose text is the
    // reason quoted below.
    PlainRun run = run_plain({write_document(dir, 10)}, {{"LANGUAGE", "en"}, {"TMPDIR", dir.str()}});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.errors,
              "bifola: cannot open the terminal (/dev/tty: No such device or address); run bifola from a terminal\n");

    SessionOptions options = english_run(dir, {write_document(dir, 10)});
    // Set after english_run so that it is the value the session starts with. This run does have a
    // terminal, so it gets past the first failure and is refused for its type.
    options.environment["TERM"] = "dumb";
    TerminalSession session(options);
    ASSERT_EQ(session.wait_exit(step_timeout), 1) << session.screen_text();
    EXPECT_EQ(session.standard_error(), "bifola: cannot use a terminal of type \"dumb\" (check TERM)\n");
}

// A destination the print server does not have: what chose it, and how to
// choose one; or that nothing chose any.
TEST(EnglishE2E, MissingDestinationIsSaidWithHowToChooseOne)
{
    // Runs in this test leave CUPS_SERVER out of their options, unlike those of english_run: the
    // answers tested need a print server that replies.
    CupsServer server;
    TempDir dir;
    TempDir server_root;
    const std::string lpoptions = (server_root.path() / "lpoptions").string();
    // A Default line in the lpoptions file of CUPS_SERVERROOT chooses a printer for the whole
    // system; the second case points the run at this file.
    write_file(lpoptions, "Default nosuch\n");
    struct Case {
        std::map<std::string, std::string> environment;
        std::string message;
    };
    // Shared by the second case and the final run. The PRINTER case needs other advice, because a
    // choice made with lpoptions has no effect while PRINTER is set.
    const std::string with_lpoptions = "List the printers with lpstat -p and choose one with lpoptions -d NAME\n";
    const std::vector<Case> cases{
        {{{"PRINTER", "nosuch"}},
         "ERROR: the print server has no printer nosuch (chosen by PRINTER)\n"
         "List the printers with lpstat -p and name one in PRINTER, or unset PRINTER and choose one with "
         "lpoptions -d NAME\n"},
        {{{"CUPS_SERVERROOT", server_root.str()}, {"HOME", dir.str()}},
         "ERROR: the print server has no printer nosuch (chosen by the Default line of " + lpoptions + ")\n" +
             with_lpoptions},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        SessionOptions options;
        options.arguments = {write_document(dir, 10)};
        options.environment = c.environment;
        options.environment["TMPDIR"] = dir.str();
        in_english(options);
        TerminalSession session(options);
        ASSERT_EQ(session.wait_exit(step_timeout), 1) << session.screen_text();
        EXPECT_EQ(session.standard_output(), c.message);
    }
    // Removed after the loop, so that the cases above meet a server that has printers but not
    // nosuch, and the run below one that has none to offer as default.
    server.remove_queue(server.raw_queue());
    server.remove_queue(server.driver_queue());
    SessionOptions options;
    options.arguments = {write_document(dir, 10)};
    options.environment["TMPDIR"] = dir.str();
    // An empty home keeps an lpoptions file of the user running the tests from choosing a printer,
    // which would change the message.
    options.environment["HOME"] = dir.str();
    in_english(options);
    TerminalSession session(options);
    ASSERT_EQ(session.wait_exit(step_timeout), 1) << session.screen_text();
    EXPECT_EQ(session.standard_output(),
              "ERROR: no default printer: neither LPDEST, nor PRINTER, nor lpoptions chooses one, and the print "
              "server has none\n" +
                  with_lpoptions);
}

// ---- In the terminal ----

// The splash in its English image, cell for cell; after a key the run to
// a file goes to its end and says goodbye in English.
TEST(EnglishE2E, SplashScreenIsItsEnglishImageAndTheFarewellIsEnglish)
{
    TempDir dir;
    const std::string output = (dir.path() / "sheets.pdf").string();
    // --no-form skips the layout form, so one key is enough to take the run from the splash to its
    // end.
    TerminalSession session(english_run(dir, {"--no-form", "--output=" + output, write_document(dir, 10)}));
    ASSERT_TRUE(session.wait_for_text("[ PRESS ANY KEY TO START ]", step_timeout)) << session.screen_text();
    const ScreenFixture fixture = load_screen_fixture("program/fixtures/splash-en.screen");
    // compare_screen gives an empty string when there is no difference. The wait for the prompt
    // shows that the splash has begun, not that the rest is drawn, so the screen is taken through
    // screen_once_matching.
    EXPECT_EQ(compare_screen(fixture, screen_once_matching(session, fixture, step_timeout)), "");
    session.send(" ");
    ASSERT_EQ(session.wait_exit(step_timeout), 0) << session.standard_output() << session.screen_text();
    EXPECT_EQ(session.standard_output(), "All done, boss!\n");
    EXPECT_TRUE(fs::exists(output));
}

// Leaving at the layout form: the words that are English already stay.
TEST(EnglishE2E, LeavingTheFormStaysExitingBifola)
{
    TempDir dir;
    TerminalSession session(english_run(dir, {write_document(dir, 10)}));
    ASSERT_TRUE(session.wait_for_text("[ PRESS ANY KEY TO START ]", step_timeout)) << session.screen_text();
    // Sent only after the prompt has been seen; likewise "q" waits for the form, so that it is the
    // form that receives it.
    session.send(" ");
    // The form shows the document's name in its field, in any language.
    ASSERT_TRUE(session.wait_for_text_at("DOC.TXT", 12, 8, step_timeout)) << session.screen_text();
    session.send("q");
    ASSERT_EQ(session.wait_exit(step_timeout), 0) << session.screen_text();
    EXPECT_EQ(session.standard_output(), "EXITING BIFOLA\n");
}

// --no-form with a text block narrower than the longest line.
TEST(EnglishE2E, NarrowTextBlockIsRefusedInEnglish)
{
    TempDir dir;
    const std::string document = (dir.path() / "WIDE.TXT").string();
    // One line of 100 letters, more than the 80 columns of the default text block.
    write_file(document, std::string(100, 'a') + "\r\n");
    TerminalSession session(english_run(dir, {"--no-form", document}));
    // Unlike the refusals before the splash, this one comes after it: the prompt must appear and a
    // key be sent before the run ends with status 1.
    ASSERT_TRUE(session.wait_for_text("[ PRESS ANY KEY TO START ]", step_timeout)) << session.screen_text();
    session.send(" ");
    ASSERT_EQ(session.wait_exit(step_timeout), 1) << session.screen_text();
    EXPECT_EQ(session.standard_output(),
              "ERROR: the longest line of the document needs 101 columns and the text has 80 (columns 1 to 80): "
              "change --left-margin or --last-column\n");
}

// A terminal too small for the screens asks, in English, to be enlarged.
TEST(EnglishE2E, SmallTerminalAsksInEnglish)
{
    TempDir dir;
    SessionOptions options = english_run(dir, {write_document(dir, 10)});
    // Both sizes are below the 80x24 needed, and the message must report these same numbers. The
    // test ends while the program is still asking, so no exit status is checked.
    options.columns = 70;
    options.rows = 20;
    TerminalSession session(options);
    EXPECT_TRUE(session.wait_for_text("Please enlarge the terminal to 80x24 (now 70x20)", step_timeout))
        << session.screen_text();
}

// A PDF that qpdf repaired: the warning, then the farewell, both English.
TEST(EnglishE2E, RepairedDocumentGetsAnEnglishWarning)
{
    TempDir dir;
    const std::string whole = (dir.path() / "whole.pdf").string();
    make_pdf(whole, numbered_pages(3));
    const std::string bytes = file_text(whole);
    const std::string document = (dir.path() / "damaged.pdf").string();
    // Cuts at the last "startxref" and writes an offset where no cross-reference table begins. The
    // pages themselves are untouched, so qpdf can rebuild the table from the objects it finds.
    write_file(document, bytes.substr(0, bytes.rfind("startxref")) + "startxref\n999999\n%%EOF\n");
    const std::string output = (dir.path() / "sheets.pdf").string();
    // No --no-form is needed: a PDF has its own pages, and the run goes from the splash to its end
    // after one key.
    TerminalSession session(english_run(dir, {"--output=" + output, document}));
    ASSERT_TRUE(session.wait_for_text("[ PRESS ANY KEY TO START ]", step_timeout)) << session.screen_text();
    session.send(" ");
    // A repaired document still counts as success, so the status is 0 and the warning comes before
    // the usual farewell.
    ASSERT_EQ(session.wait_exit(step_timeout), 0) << session.standard_output() << session.screen_text();
    EXPECT_EQ(session.standard_output(),
              "WARNING: qpdf repaired the PDF " + document +
                  " (file is damaged; xref not found; Attempting to reconstruct cross-reference table)\n"
                  "All done, boss!\n");
}

}  // namespace
