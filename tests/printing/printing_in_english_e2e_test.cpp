// The print stage in English end to end: the real program in a
// pseudo-terminal under an English locale (LANG=en_US.UTF-8, LANGUAGE
// unset), each of its screens against its English picture with the fields
// at their Spanish places: the sample document to a printer (the print
// screen of each side and the turn-over between them, the jobs' titles),
// the shared-printer screen, the test sheets (their first screen, the
// question, the saved paper path, the words they print read back from
// their PDF, the new settings file's comment; on a printer that takes text,
// the note in place of the last two answers), and a run that stops on a
// fault. The screens of the other stages are crossed by what every
// language keeps: the program's name in its title box, the layout form's
// keys, "PRESS ANY KEY TO BEGIN".
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "files/paper_path_settings.h"
#include "print_session.h"
#include "support/child_environment.h"
#include "support/cups_server.h"
#include "support/driverless_queue.h"
#include "support/driverless_stack.h"
#include "support/ipp_everywhere_printer.h"
#include "support/pdf_words.h"
#include "support/run_fixture.h"
#include "support/screen_wait.h"

namespace {

namespace fs = std::filesystem;

const RunLanguage english{"en_US.UTF-8", ""};
const std::string sample = std::string(BIFOLA_TEST_DATA) + "/../samples/carta.txt";
const std::string turn_words = "PREPARE THE PRINTER AND THE PAPER";
const std::string question_banner = "H O W   T H E Y   C A M E   O U T";

ScreenFixture english_picture(const std::string& screen)
{
    return load_screen_fixture("printing/fixtures/" + screen + "-en.screen");
}

// The splash, whatever its language: the program's name in its title box.
void pass_splash_in_english(TerminalSession& session)
{
    ASSERT_TRUE(session.wait_for_text_at("B I F O L A", 4, 6, step_timeout)) << session.screen_text();
    session.send(" ");
}

// The layout form at its defaults: its title box, then its key E.
void pass_layout_in_english(TerminalSession& session)
{
    ASSERT_TRUE(session.wait_for_text_at("B I F O L A", 12, 4, step_timeout)) << session.screen_text();
    session.send("E");
}

bool wait_for_english_side(TerminalSession& session, char side)
{
    return session.wait_for_text_at(std::string("Side : ") + side, 36, 17, step_timeout);
}

// From the first prompt to the end of the printing, in English.
void print_both_sides_in_english(TerminalSession& session)
{
    ASSERT_TRUE(wait_for_message(session, prompt)) << session.screen_text();
    session.send(" ");
    ASSERT_TRUE(session.wait_for_text(turn_words, step_timeout)) << session.screen_text();
    ASSERT_TRUE(wait_for_message(session, prompt)) << session.screen_text();
    session.send(" ");
}

void expect_screen(TerminalSession& session, const ScreenFixture& expected)
{
    EXPECT_EQ(compare_screen(expected, screen_once_matching(session, expected, step_timeout)), "")
        << session.screen_text();
}

class PrintingInEnglish : public testing::Test {
protected:
    void SetUp() override
    {
        if (std::string why = missing_locale(english.locale); !why.empty())
            GTEST_SKIP() << why;
    }

    SessionOptions english_run(SessionOptions run) const
    {
        run.language = english;
        return run;
    }

    TempDir dir;
};

// ---- The sample to a printer: fronts, turn-over, backs ----

TEST_F(PrintingInEnglish, TheSampleGoesToThePrinterThroughTheEnglishScreens)
{
    CupsServer server;
    TerminalSession session(english_run(document_run(dir, sample, {})));
    ASSERT_NO_FATAL_FAILURE(pass_splash_in_english(session));
    ASSERT_NO_FATAL_FAILURE(pass_layout_in_english(session));
    ASSERT_TRUE(wait_for_message(session, prompt)) << session.screen_text();

    // Each side's screen as it begins, the server frozen until it is seen.
    auto side_screen = [&](char side) {
        const ScreenFixture expected = print_screen("216", "1    ", side, english_print);
        server.pause();
        session.send(" ");
        const bool began = wait_for_english_side(session, side);
        const ScreenImage shown = began ? screen_once_matching(session, expected) : session.screen();
        server.resume();
        EXPECT_TRUE(began) << "side " << side << " never began: " << session.screen_text();
        EXPECT_EQ(compare_screen(expected, shown), "") << "side " << side;
    };
    side_screen('1');
    ASSERT_TRUE(session.wait_for_text(turn_words, step_timeout)) << session.screen_text();
    ASSERT_TRUE(wait_for_message(session, prompt)) << session.screen_text();
    expect_screen(session, turn_screen(prompt, light_red, english_turn));
    side_screen('2');

    ASSERT_EQ(session.wait_exit(step_timeout), 0) << session.standard_output() << session.screen_text();
    ASSERT_TRUE(server.wait_for_jobs(2, step_timeout)) << server.log();
    const std::vector<ServerJob> jobs = server.jobs();
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(jobs[0].title, "carta.txt (side 1)");
    EXPECT_EQ(jobs[1].title, "carta.txt (side 2)");
    // The document's own words go out as they are.
    const std::vector<std::string> sides = server.received();
    ASSERT_EQ(sides.size(), 2u);
    EXPECT_NE(sides[0].find("INSTRUCCIONES PARA IMPRIMIR A DOBLE FAZ"), std::string::npos) << sides[0].substr(0, 300);
}

// ---- Another user's job during the turn-over ----

TEST_F(PrintingInEnglish, AnotherUsersJobBringsUpTheEnglishSharedPrinterScreen)
{
    SKIP_WITHOUT_PRIVATE_NAMESPACES();
    DriverlessStack stack;
    auto& [server, printer, queue] = stack;
    TerminalSession session(english_run(run_options(dir, 150)));
    ASSERT_NO_FATAL_FAILURE(pass_splash_in_english(session));
    ASSERT_NO_FATAL_FAILURE(pass_layout_in_english(session));
    ASSERT_TRUE(wait_for_message(session, prompt)) << session.screen_text();
    session.send(" ");
    ASSERT_TRUE(session.wait_for_text(turn_words, step_timeout)) << session.screen_text();
    ASSERT_TRUE(wait_for_message(session, prompt)) << session.screen_text();
    ASSERT_TRUE(printer.wait_for_jobs(1, step_timeout)) << printer.log();
    server.print_as_user("otheruser", queue.name());
    session.send(" ");

    ScreenFixture shared = english_picture("shared_printer");
    put_text(shared, 53, 13, "1", light_red);
    expect_screen(session, shared);
    session.send(" ");
    ASSERT_TRUE(wait_for_english_side(session, '2')) << session.screen_text();
    ASSERT_EQ(session.wait_exit(step_timeout), 0) << session.standard_output() << session.screen_text();
    ASSERT_TRUE(printer.wait_for_jobs(3, step_timeout)) << printer.log() << server.log();
    std::vector<std::string> names;
    for (const PrinterJob& job : printer.jobs())
        names.push_back(job.attribute("job-name"));
    EXPECT_EQ(names, (std::vector<std::string>{"DOC.TXT (side 1)", "otheruser", "DOC.TXT (side 2)"}));
}

// ---- The test sheets ----

SessionOptions test_sheets_run(const TempDir& dir)
{
    SessionOptions options;
    options.arguments = {"--test-sheets"};
    options.environment["TMPDIR"] = dir.str();
    options.environment["XDG_CONFIG_HOME"] = (dir.path() / "config").string();
    options.working_directory = dir.str();
    options.language = english;
    return options;
}

// From the splash to the question: the first screen compared at its
// prompt, both sides printed.
void to_the_question(TerminalSession& session)
{
    ASSERT_NO_FATAL_FAILURE(pass_splash_in_english(session));
    ASSERT_TRUE(wait_for_message(session, prompt)) << session.screen_text();
    ScreenFixture first = english_picture("test_sheets");
    put_text(first, 29, 15, prompt, light_red);
    expect_screen(session, first);
    ASSERT_NO_FATAL_FAILURE(print_both_sides_in_english(session));
    ASSERT_TRUE(session.wait_for_text(question_banner, step_timeout)) << session.screen_text();
}

ScreenFixture english_question(const std::string& destination)
{
    ScreenFixture question = english_picture("test_answer");
    put_text(question, 20, 5, destination, light_red);
    put_text(question, 39, 6, "no", light_red);
    put_text(question, 62, 6, "no", light_red);
    return question;
}

// The answer A (each back behind its front, upright) or B (behind the
// other front: the backs go last to first from now on), saved: the saved
// screen, and a key that ends the run.
void answer_and_finish(TerminalSession& session, const TempDir& dir, const std::string& destination, char answer)
{
    const bool reversed = answer == 'b';
    session.send(std::string(1, answer));
    const std::string title = "SAVED FOR " + destination;
    ASSERT_TRUE(session.wait_for_text(title, step_timeout)) << session.screen_text();
    ScreenFixture saved = english_picture("test_saved");
    put_text(saved, 3, 10, title, light_red);
    put_text(saved, 33, 11, reversed ? "yes" : "no", light_red);
    put_text(saved, 56, 11, "no", light_red);
    put_text(saved, 3, 12, "in " + settings_file(dir).string(), light_red);
    expect_screen(session, saved);
    session.send("x");
    ASSERT_EQ(session.wait_exit(step_timeout), 0) << session.standard_output() << session.screen_text();
}

// The comment a new settings file starts with, in English, and the
// destination's section after it, as a file the program reads again.
void expect_english_settings(const TempDir& dir, const std::string& destination, bool reversed)
{
    const std::string saved = file_text(settings_file(dir));
    EXPECT_EQ(saved.rfind("# BIFOLA: how each printer takes the paper back in, one section for each\n"
                          "# printer, under its name on the print server:\n"
                          "#   reverse-backs = yes   the backs from the last to the first\n"
                          "#   rotate-backs = yes    each back turned 180 degrees (PDF pages only)\n"
                          "# bifola --test-sheets finds it out and saves it here.\n",
                          0),
              0u)
        << saved;
    const std::string section = "[" + destination + "]\nreverse-backs = " + (reversed ? "yes" : "no") + "\n";
    EXPECT_NE(saved.find(section + "rotate-backs = no\n"), std::string::npos)
        << saved;
    EXPECT_EQ(parse_paper_path_settings(saved).damage.line, 0) << saved;
}

TEST_F(PrintingInEnglish, TestSheetsAskAndSaveInEnglish)
{
    CupsServer server;
    server.make_default(server.driver_queue());
    TerminalSession session(test_sheets_run(dir));
    ASSERT_NO_FATAL_FAILURE(to_the_question(session));
    expect_screen(session, english_question(server.driver_queue()));
    ASSERT_NO_FATAL_FAILURE(answer_and_finish(session, dir, server.driver_queue(), 'b'));
    expect_english_settings(dir, server.driver_queue(), true);

    ASSERT_TRUE(server.wait_for_jobs(2, step_timeout)) << server.log();
    const std::vector<ServerJob> jobs = server.jobs_on(server.driver_queue());
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(jobs[0].title, "BIFOLA test sheets (side 1)");
    EXPECT_EQ(jobs[1].title, "BIFOLA test sheets (side 2)");
}

// A page's words, in pdftotext's reading order, one line.
std::string page_words(const PdfPage& page)
{
    std::string words;
    for (const PdfWord& word : page.words)
        words += (words.empty() ? "" : " ") + word.text;
    return words;
}

// The test sheets' own words, read back from the PDF the printer got:
// each front's under its arrow and its number, each back's.
TEST_F(PrintingInEnglish, TestSheetsPrintTheirWordsInEnglish)
{
    CupsServer server;
    server.make_default(server.driver_queue());
    TerminalSession session(test_sheets_run(dir));
    ASSERT_NO_FATAL_FAILURE(to_the_question(session));
    session.send(escape);
    ASSERT_EQ(session.wait_exit(step_timeout), 0) << session.standard_output() << session.screen_text();
    ASSERT_TRUE(server.wait_for_jobs(2, step_timeout)) << server.log();
    const std::vector<std::string> sides = server.received();
    ASSERT_EQ(sides.size(), 2u);
    std::vector<std::string> pages;
    for (std::size_t side = 0; side < sides.size(); ++side) {
        const fs::path pdf = dir.path() / ("side" + std::to_string(side + 1) + ".pdf");
        write_file(pdf.string(), pdf_in_job(sides[side]));
        for (const PdfPage& page : read_pdf_words(pdf.string()))
            pages.push_back(page_words(page));
    }
    ASSERT_EQ(pages.size(), 4u);
    for (int sheet = 1; sheet <= 2; ++sheet) {
        const std::string& front = pages[sheet - 1];
        const std::string number = std::to_string(sheet);
        EXPECT_NE(front.find("THIS EDGE WENT INTO THE PRINTER FIRST"), std::string::npos) << front;
        EXPECT_NE(front.find("Sheet " + number + " of 2, front"), std::string::npos) << front;
        const std::string& back = pages[sheet + 1];
        EXPECT_NE(back.find("Sheet " + number + " of 2, back"), std::string::npos) << back;
        EXPECT_NE(back.find("it is behind front " + number), std::string::npos) << back;
    }
    for (const std::string& page : pages)
        EXPECT_EQ(page.find("Hoja"), std::string::npos) << page;
}

TEST_F(PrintingInEnglish, OnAPrinterThatTakesTextTheQuestionSaysOnlyTheOrderIsAsked)
{
    CupsServer server;  // its raw queue is the default
    TerminalSession session(test_sheets_run(dir));
    ASSERT_NO_FATAL_FAILURE(to_the_question(session));
    ScreenFixture question = english_question(server.raw_queue());
    const std::string note = "(text is never turned: only the order is found out)";
    put_text(question, 10, 12, note + std::string(66 - note.size(), ' '), 0x03);
    put_text(question, 10, 13, std::string(66, ' '), 0x03);
    expect_screen(session, question);
    ASSERT_NO_FATAL_FAILURE(answer_and_finish(session, dir, server.raw_queue(), 'a'));
    expect_english_settings(dir, server.raw_queue(), false);
}

// ---- A fault ends the run ----

TEST_F(PrintingInEnglish, ARangeOfSheetsTheDocumentLacksIsRefusedInEnglish)
{
    CupsServer server;
    TerminalSession session(english_run(document_run(dir, sample, {"--sheets=9"})));
    ASSERT_NO_FATAL_FAILURE(pass_splash_in_english(session));
    ASSERT_NO_FATAL_FAILURE(pass_layout_in_english(session));
    ASSERT_EQ(session.wait_exit(step_timeout), 1) << session.standard_output() << session.screen_text();
    const std::string output = session.standard_output();
    EXPECT_NE(output.find("the document does not have sheet 9 (it has 2 sheets)\n"), std::string::npos) << output;
    EXPECT_TRUE(server.received().empty());
}

}  // namespace
