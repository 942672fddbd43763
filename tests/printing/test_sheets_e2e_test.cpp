// bifola --test-sheets end to end, the real program in a pseudo-terminal:
// to a driverless queue in front of the print server's IPP Everywhere
// printer, each of the four answers from a paper path remembered (or not)
// in the settings file, with what the printer received (the backs' order
// and which way up, read back from its documents) and the file saved; a
// second printing of the test with the corrected path; and a raw text
// queue, where only the order is asked. The question shows the paper path
// printed with, in each of its states. An instance of a queue (lpoptions'
// QUEUE/INSTANCE) has its answer saved in a section of its own; a settings
// file that cannot be read or written when the answer is saved is left as
// it was, and the run says so.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <ostream>
#include <optional>
#include <string>
#include <vector>

#include "files/paper_path_settings.h"
#include "print_session.h"
#include "support/cups_server.h"
#include "support/driverless_queue.h"
#include "support/driverless_stack.h"
#include "support/e2e_run.h"
#include "support/environment_variable.h"
#include "support/ipp_everywhere_printer.h"
#include "support/pdf_words.h"
#include "support/read_faults.h"
#include "support/run_fixture.h"
#include "support/screen_fixture.h"
#include "support/screen_wait.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const std::string test_banner = "H O J A S   D E   P R U E B A";
const std::string question_banner = "C O M O   S A L I E R O N";

// A test page as the printer got it: the sheet its line names ("Hoja 1 de
// 2, dorso (back)"), its side, and whether it is drawn upright.
struct SeenPage {
    int sheet = 0;
    std::string side;  // "frente", "dorso"
    bool upright = true;

    bool operator==(const SeenPage&) const = default;
};
void PrintTo(const SeenPage& page, std::ostream* out)
{
    *out << page.side << " " << page.sheet << (page.upright ? "" : " turned");
}

// The line "Hoja N de 2, SIDE (...)" stands below the page's middle; on a
// page turned half a turn it stands above it, and pdftotext reads its words
// the other way round.
SeenPage seen_page(const PdfPage& page)
{
    const std::vector<PdfWord>& words = page.words;
    auto hoja = std::find_if(words.begin(), words.end(), [](const PdfWord& w) { return w.text == "Hoja"; });
    if (hoja == words.end() || hoja + 4 >= words.end()) {
        ADD_FAILURE() << "no \"Hoja\" line on the page";
        return {};
    }
    SeenPage seen;
    seen.sheet = std::atoi(hoja[1].text.c_str());
    seen.side = hoja[4].text;
    seen.upright = (hoja->y_min + hoja->y_max) / 2 > page.height / 2;
    return seen;
}

std::vector<SeenPage> seen_pages(const PrinterJob& job)
{
    EXPECT_EQ(job.format, "application/pdf");
    EXPECT_EQ(qpdf_check_problems(job.document), "");
    std::vector<SeenPage> pages;
    for (const PdfPage& page : read_pdf_words(job.document))
        pages.push_back(seen_page(page));
    return pages;
}

SessionOptions test_sheets_run(const TempDir& dir, const std::vector<std::string>& flags = {})
{
    SessionOptions options;
    options.arguments = {"--test-sheets"};
    options.arguments.insert(options.arguments.end(), flags.begin(), flags.end());
    options.environment["TMPDIR"] = dir.str();
    options.environment["XDG_CONFIG_HOME"] = (dir.path() / "config").string();
    options.working_directory = dir.str();
    return options;
}

// From the test's first screen to the question: a key at each prompt, the
// turn-over as for a document.
void print_the_test(TerminalSession& session)
{
    ASSERT_TRUE(session.wait_for_text(test_banner, step_timeout)) << session.screen_text();
    print_both_sides(session);
    ASSERT_TRUE(session.wait_for_text(question_banner, step_timeout)) << session.screen_text();
}

// The answer, then the saved screen; again: the test once more, else the end.
void answer(TerminalSession& session, const std::string& destination, char letter, bool again)
{
    session.send(std::string(1, letter));
    ASSERT_TRUE(session.wait_for_text("GUARDADO PARA " + destination, step_timeout)) << session.screen_text();
    session.send(again ? "r" : "x");
}

// From the splash to the question.
void to_the_question(TerminalSession& session)
{
    ASSERT_TRUE(session.wait_for_text("[PRESIONE CUALQUIER TECLA]", step_timeout)) << session.screen_text();
    session.send(" ");
    print_the_test(session);
}

void finish(TerminalSession& session)
{
    ASSERT_EQ(session.wait_exit(step_timeout), 0) << session.standard_output() << session.screen_text();
    EXPECT_EQ(session.standard_output(), "Listo jefe!\n");
}

const char* yes_no(bool value) { return value ? "si" : "no"; }

// The screen as the program drew it, with fields at their places, against
// the fixture's picture.
void expect_screen(TerminalSession& session, ScreenFixture expected)
{
    EXPECT_EQ(compare_screen(expected, screen_once_matching(session, expected, step_timeout)), "")
        << session.screen_text();
}

// The question as it stands for the paper path the test was printed with:
// the destination, the backs' order and their turn; on a text job, the
// note that only the order is asked in place of the last two answers.
ScreenFixture question_screen(const std::string& destination, const PaperPath& printed, bool text)
{
    ScreenFixture question = load_screen_fixture("printing/fixtures/test_answer.screen");
    put_text(question, 20, 5, destination, light_red);
    put_text(question, 39, 6, yes_no(printed.reverse_backs), light_red);
    put_text(question, 62, 6, yes_no(printed.rotate_backs), light_red);
    if (text) {
        const std::string note = "(el texto no se gira: solo se averigua el orden)";
        put_text(question, 10, 12, note + std::string(66 - note.size(), ' '), 0x03);
        put_text(question, 10, 13, std::string(66, ' '), 0x03);
    }
    return question;
}

// ---- A driverless queue that takes PDF: the four answers ----

struct AnswerCase {
    const char* name;
    std::string remembered;  // the settings file before the run; empty: none
    PaperPath printed;       // as the question shows it
    char answer;
    std::vector<SeenPage> backs;  // as the printer got them
    std::string saved;            // the destination's section afterwards
};
void PrintTo(const AnswerCase& c, std::ostream* out) { *out << c.name; }

const std::vector<SeenPage> fronts{{1, "frente", true}, {2, "frente", true}};

class TestSheetsAnswers : public testing::TestWithParam<AnswerCase> {};

TEST_P(TestSheetsAnswers, PrintTheBacksAsRememberedAndSaveThePathTheAnswerCorrects)
{
    SKIP_WITHOUT_PRIVATE_NAMESPACES();
    const AnswerCase& c = GetParam();
    DriverlessStack stack;
    auto& [server, printer, queue] = stack;
    TempDir dir;
    SessionOptions run = test_sheets_run(dir);
    if (!c.remembered.empty())
        write_settings(run, dir, c.remembered);

    TerminalSession session(run);
    ASSERT_TRUE(session.wait_for_text("[PRESIONE CUALQUIER TECLA]", step_timeout)) << session.screen_text();
    session.send(" ");
    ASSERT_NO_FATAL_FAILURE(print_the_test(session));
    expect_screen(session, question_screen(queue.name(), c.printed, false));
    answer(session, queue.name(), c.answer, false);
    finish(session);

    ASSERT_TRUE(printer.wait_for_jobs(2, step_timeout)) << printer.log() << server.log();
    std::vector<PrinterJob> jobs = printer.jobs();
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(jobs[0].attribute("job-name"), "BIFOLA hojas de prueba (faz 1)");
    EXPECT_EQ(jobs[1].attribute("job-name"), "BIFOLA hojas de prueba (faz 2)");
    EXPECT_EQ(seen_pages(jobs[0]), fronts);
    EXPECT_EQ(seen_pages(jobs[1]), c.backs);

    std::string saved = file_text(settings_file(dir));
    EXPECT_NE(saved.find(c.saved), std::string::npos) << saved;
    EXPECT_EQ(parse_paper_path_settings(saved).damage.line, 0) << saved;
    EXPECT_FALSE(fs::exists(dir.front()));
    EXPECT_FALSE(fs::exists(dir.back()));
}

// What the person sees, and so answers, from each paper path printed.
INSTANTIATE_TEST_SUITE_P(
    Answers, TestSheetsAnswers,
    testing::Values(
        AnswerCase{"A_EachBehindItsFrontUpright",
                   "",
                   {false, false},
                   'a',
                   {{1, "dorso", true}, {2, "dorso", true}},
                   "[bifola-eve]\nreverse-backs = no\nrotate-backs = no\n"},
        AnswerCase{"B_BehindTheOtherFront",
                   "# la impresora de la oficina\n[otra]\nrotate-backs = yes\n\n"
                   "[bifola-eve]\n# bandeja de abajo\nreverse-backs = yes\n",
                   {true, false},
                   'B',
                   {{2, "dorso", true}, {1, "dorso", true}},
                   "# la impresora de la oficina\n[otra]\nrotate-backs = yes\n\n"
                   "[bifola-eve]\n# bandeja de abajo\nreverse-backs = no\nrotate-backs = no\n"},
        AnswerCase{"C_UpsideDown",
                   "",
                   {false, false},
                   'c',
                   {{1, "dorso", true}, {2, "dorso", true}},
                   "[bifola-eve]\nreverse-backs = no\nrotate-backs = yes\n"},
        AnswerCase{"D_Both",
                   "[bifola-eve]\nrotate-backs = yes\n",
                   {false, true},
                   'd',
                   {{1, "dorso", false}, {2, "dorso", false}},
                   "[bifola-eve]\nrotate-backs = no\nreverse-backs = yes\n"},
        AnswerCase{"D_BothFromBoth",
                   "[bifola-eve]\nreverse-backs = yes\nrotate-backs = yes\n",
                   {true, true},
                   'D',
                   {{2, "dorso", false}, {1, "dorso", false}},
                   "[bifola-eve]\nreverse-backs = no\nrotate-backs = no\n"}),
    [](const testing::TestParamInfo<AnswerCase>& info) { return info.param.name; });

// The saved path is the one the test prints with next, in the same run.
TEST(TestSheetsAgain, PrintTheTestAgainWithTheCorrectedPath)
{
    SKIP_WITHOUT_PRIVATE_NAMESPACES();
    DriverlessStack stack;
    auto& [server, printer, queue] = stack;
    TempDir dir;

    TerminalSession session(test_sheets_run(dir));
    ASSERT_TRUE(session.wait_for_text("[PRESIONE CUALQUIER TECLA]", step_timeout)) << session.screen_text();
    session.send(" ");
    print_the_test(session);
    answer(session, queue.name(), 'd', true);
    print_the_test(session);
    answer(session, queue.name(), 'a', false);
    finish(session);

    ASSERT_TRUE(printer.wait_for_jobs(4, step_timeout)) << printer.log();
    std::vector<PrinterJob> jobs = printer.jobs();
    ASSERT_EQ(jobs.size(), 4u);
    EXPECT_EQ(seen_pages(jobs[1]), (std::vector<SeenPage>{{1, "dorso", true}, {2, "dorso", true}}));
    EXPECT_EQ(seen_pages(jobs[2]), fronts);
    EXPECT_EQ(seen_pages(jobs[3]), (std::vector<SeenPage>{{2, "dorso", false}, {1, "dorso", false}}));
    EXPECT_NE(file_text(settings_file(dir)).find("[bifola-eve]\nreverse-backs = yes\nrotate-backs = yes\n"),
              std::string::npos);
}

// ---- A raw text queue: only the order ----

// The big "1" of a front, as the text holds it: each dot of the letter four
// columns by three lines of '#', the letter centred on the 80 columns.
std::string big_one()
{
    std::string text;
    for (const char* row : {"..x..", ".xx..", "..x..", "..x..", "..x..", "..x..", ".xxx."}) {
        std::string line(30, ' ');
        for (const char* dot = row; *dot; ++dot)
            line += *dot == 'x' ? "####" : "    ";
        line.erase(line.find_last_not_of(' ') + 1);
        text += line + "\n" + line + "\n" + line + "\n";
    }
    return text;
}

// The order of the backs printed: as the settings file remembers it for
// the raw queue, or not.
struct TextCase {
    const char* name;
    bool reversed;
};
void PrintTo(const TextCase& c, std::ostream* out) { *out << c.name; }

class TestSheetsOnText : public testing::TestWithParam<TextCase> {};

TEST_P(TestSheetsOnText, AskOnlyTheOrderAndSendTheMarksAsText)
{
    const bool reversed = GetParam().reversed;
    CupsServer server;  // its raw queue is the default
    TempDir dir;
    SessionOptions run = test_sheets_run(dir);
    if (reversed)
        write_settings(run, dir, "[" + server.raw_queue() + "]\nreverse-backs = yes\n");
    TerminalSession session(run);
    ASSERT_TRUE(session.wait_for_text("[PRESIONE CUALQUIER TECLA]", step_timeout)) << session.screen_text();
    session.send(" ");
    ASSERT_TRUE(wait_for_message(session, prompt)) << session.screen_text();
    ScreenFixture first = load_screen_fixture("printing/fixtures/test_sheets.screen");
    put_text(first, 29, 15, prompt, light_red);
    expect_screen(session, first);
    session.send(" ");
    ASSERT_TRUE(session.wait_for_text("PREPARE LA IMPRESORA", step_timeout)) << session.screen_text();
    ASSERT_TRUE(wait_for_message(session, prompt)) << session.screen_text();
    // A key typed while the backs print answers nothing.
    session.send(" a");
    ASSERT_TRUE(session.wait_for_text(question_banner, step_timeout)) << session.screen_text();

    expect_screen(session, question_screen(server.raw_queue(), {reversed, false}, true));

    // Upside down is no answer here: the one after it is taken, and
    // changes the order printed.
    session.send("cB");
    ASSERT_TRUE(session.wait_for_text("GUARDADO PARA " + server.raw_queue(), step_timeout)) << session.screen_text();
    ScreenFixture saved = load_screen_fixture("printing/fixtures/test_saved.screen");
    put_text(saved, 3, 10, "GUARDADO PARA " + server.raw_queue(), light_red);
    put_text(saved, 33, 11, yes_no(!reversed), light_red);
    put_text(saved, 56, 11, "no", light_red);
    put_text(saved, 3, 12, "en " + settings_file(dir).string(), light_red);
    expect_screen(session, saved);
    session.send("x");
    finish(session);
    const std::string saved_order = reversed ? "no" : "yes";
    EXPECT_NE(file_text(settings_file(dir))
                  .find("[" + server.raw_queue() + "]\nreverse-backs = " + saved_order + "\nrotate-backs = no\n"),
              std::string::npos)
        << file_text(settings_file(dir));

    ASSERT_TRUE(server.wait_for_jobs(2, step_timeout)) << server.log();
    const std::vector<std::string> sides = server.received();
    ASSERT_EQ(sides.size(), 2u);
    const std::string& fronts = sides[0];
    const std::string& backs = sides[1];
    for (const std::string* side : {&fronts, &backs}) {
        EXPECT_EQ(std::count(side->begin(), side->end(), '\n'), 2 * 72);
        EXPECT_EQ(side->find('\xDB'), std::string::npos) << "text ink only";
    }
    const std::size_t front_1 = fronts.find("Hoja 1 de 2, frente (front)");
    EXPECT_LT(front_1, fronts.find("Hoja 2 de 2, frente (front)"));
    EXPECT_LT(fronts.find(big_one()), front_1);
    EXPECT_LT(fronts.find("ESTE BORDE ENTRO PRIMERO EN LA IMPRESORA"), fronts.find(big_one()));
    const std::size_t back_1 = backs.find("Hoja 1 de 2, dorso (back)");
    const std::size_t back_2 = backs.find("Hoja 2 de 2, dorso (back)");
    ASSERT_NE(back_1, std::string::npos);
    ASSERT_NE(back_2, std::string::npos);
    EXPECT_EQ(back_2 < back_1, reversed);
    EXPECT_NE(backs.find(big_one()), std::string::npos);
    EXPECT_EQ(backs.find("ESTE BORDE"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Orders, TestSheetsOnText,
                         testing::Values(TextCase{"BacksFirstToLast", false}, TextCase{"BacksLastToFirst", true}),
                         [](const testing::TestParamInfo<TextCase>& info) { return info.param.name; });

// ---- An instance of a queue ----

// The user's default is an instance of the raw queue, made with lpoptions:
// its answer goes into a section of its own, and the queue's own section,
// which says otherwise, is neither read for it nor written over.
TEST(TestSheetsOnAnInstance, SaveTheAnswerInTheInstancesOwnSection)
{
    CupsServer server("oficina");
    // The user's options file, in folders of the test: lpoptions writes
    // root's under CUPS_SERVERROOT, anyone else's under HOME.
    TempDir home;
    TempDir server_root;
    EnvironmentVariable home_variable("HOME", home.str());
    EnvironmentVariable root_variable("CUPS_SERVERROOT", server_root.str());
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"-p", "oficina/borrador", "-o", "job-priority=40"},
          std::vector<std::string>{"-d", "oficina/borrador"}}) {
        std::vector<std::string> command{"lpoptions", "-h", server.socket_path()};
        command.insert(command.end(), arguments.begin(), arguments.end());
        CommandOutput made = run_command(command);
        ASSERT_EQ(made.status, 0) << made.out;
    }
    TempDir dir;
    SessionOptions run = test_sheets_run(dir);
    const std::string queue_section = "# la bandeja de abajo\n[oficina]\nreverse-backs = yes\n";
    write_settings(run, dir, queue_section);

    TerminalSession session(run);
    ASSERT_NO_FATAL_FAILURE(to_the_question(session));
    expect_screen(session, question_screen("oficina/borrador", {false, false}, true));
    ASSERT_NO_FATAL_FAILURE(answer(session, "oficina/borrador", 'b', false));
    finish(session);

    const std::string saved = file_text(settings_file(dir));
    EXPECT_TRUE(saved.starts_with(queue_section)) << saved;
    const PaperPathSettings settings = parse_paper_path_settings(saved);
    EXPECT_EQ(settings.damage.line, 0) << saved;
    EXPECT_EQ(settings.destinations, (std::map<std::string, PaperPath>{{"oficina", {true, false}},
                                                                       {"oficina/borrador", {true, false}}}))
        << saved;
    EXPECT_EQ(server.jobs_on("oficina").size(), 2u) << server.log();
}

// ---- A settings file that takes no answer ----

// When the answer is saved, the file is read again (its other sections
// kept) and written anew: a file that cannot be read then (left owned by
// root after a run with sudo, say) or written (a full disk) stays as it
// was, the screen says why, and the run ends with status 1 saying it.
struct SaveFaultCase {
    const char* name;
    ReadFaultKind kind;
    int pass;  // the opening of the file: the first is the run's own reading
    std::string fault;
};
void PrintTo(const SaveFaultCase& c, std::ostream* out) { *out << c.name; }

class TestSheetsSaveFaults : public testing::TestWithParam<SaveFaultCase> {};

TEST_P(TestSheetsSaveFaults, LeaveTheFileAsItWasAndSaySo)
{
    const SaveFaultCase& c = GetParam();
    CupsServer server;
    TempDir dir;
    SessionOptions run = test_sheets_run(dir);
    const std::string before = with_queue("# la impresora de la oficina\n[otra]\nrotate-backs = yes\n\n"
                                          "[QUEUE]\nreverse-backs = yes\n",
                                          server.raw_queue());
    write_settings(run, dir, before);
    const fs::path file = settings_file(dir);
    add_read_fault(run, {c.kind, file, c.pass, 0, {}});

    TerminalSession session(run);
    ASSERT_NO_FATAL_FAILURE(to_the_question(session));
    expect_screen(session, question_screen(server.raw_queue(), {true, false}, true));
    session.send("b");
    ASSERT_TRUE(session.wait_for_text("NO SE PUDO GUARDAR PARA " + server.raw_queue(), step_timeout))
        << session.screen_text();
    const std::string fault = c.fault + " " + file.string() + " (";
    // The row shows as much of it as it holds.
    ASSERT_TRUE(session.wait_for_text(fault.substr(0, 40), step_timeout)) << session.screen_text();
    EXPECT_NE(session.row_text(12).find(fault.substr(0, 40)), std::string::npos) << session.screen_text();
    session.send("x");
    ASSERT_EQ(session.wait_exit(step_timeout), 1) << session.standard_output() << session.screen_text();
    EXPECT_EQ(session.standard_output().rfind("ERROR: " + fault, 0), 0u) << session.standard_output();
    EXPECT_TRUE(session.standard_output().ends_with(")\nListo jefe!\n")) << session.standard_output();

    EXPECT_EQ(file_text(file), before);
    std::vector<std::string> left;
    for (const fs::directory_entry& entry : fs::directory_iterator(file.parent_path()))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"settings"}) << "nothing left beside the file";
}

INSTANTIATE_TEST_SUITE_P(
    Faults, TestSheetsSaveFaults,
    testing::Values(SaveFaultCase{"Unreadable", ReadFaultKind::open_error, 2, "no puedo leer"},
                    SaveFaultCase{"Unwritable", ReadFaultKind::write_error, 1, "no puedo escribir"}),
    [](const testing::TestParamInfo<SaveFaultCase>& info) { return info.param.name; });

// ---- The ways out ----

TEST(TestSheetsWaysOut, EscapeAtTheQuestionSavesNothingAndFinishes)
{
    CupsServer server;
    TempDir dir;
    TerminalSession session(test_sheets_run(dir));
    to_the_question(session);
    session.send(escape);
    finish(session);
    EXPECT_FALSE(fs::exists(settings_file(dir)));
    EXPECT_FALSE(fs::exists(dir.front()));
    EXPECT_FALSE(fs::exists(dir.back()));
}

TEST(TestSheetsWaysOut, EscapeAtTheFirstWaitPrintsNothing)
{
    CupsServer server;
    server.disable();
    TempDir dir;
    TerminalSession session(test_sheets_run(dir));
    ASSERT_TRUE(session.wait_for_text("[PRESIONE CUALQUIER TECLA]", step_timeout)) << session.screen_text();
    session.send(" ");
    ASSERT_TRUE(wait_for_message(session, not_ready)) << session.screen_text();
    session.send(escape);
    ASSERT_EQ(session.wait_exit(step_timeout), 0);
    EXPECT_EQ(session.standard_output(), "ESCAPE\n");
    EXPECT_TRUE(server.jobs().empty());
}

// Where no folder can be made (the process file system takes none), the
// answer is not saved: the screen says so, and so does the run at its end.
TEST(TestSheetsWaysOut, AnAnswerThatCannotBeSavedIsSaidAndTheStatusIsOne)
{
    CupsServer server;
    TempDir dir;
    SessionOptions options = test_sheets_run(dir);
    options.environment["XDG_CONFIG_HOME"] = "/proc";
    TerminalSession session(options);
    to_the_question(session);
    session.send("a");
    ASSERT_TRUE(session.wait_for_text("NO SE PUDO GUARDAR PARA " + server.raw_queue(), step_timeout))
        << session.screen_text();
    ASSERT_TRUE(session.wait_for_text("no puedo escribir /proc/bifola/settings (", step_timeout))
        << session.screen_text();
    EXPECT_NE(session.row_text(12).find("no puedo escribir /proc/bifola/settings ("), std::string::npos)
        << session.screen_text();
    session.send("x");
    ASSERT_EQ(session.wait_exit(step_timeout), 1) << session.screen_text();
    EXPECT_EQ(session.standard_output().rfind("ERROR: no puedo escribir /proc/bifola/settings (", 0), 0u)
        << session.standard_output();
    EXPECT_TRUE(session.standard_output().ends_with(")\nListo jefe!\n")) << session.standard_output();
}

// Options are checked before anything is shown.
TEST(TestSheetsWaysOut, WrongCompanyOnTheCommandLineIsRefused)
{
    for (auto [arguments, message] :
         {std::pair{std::vector<std::string>{"--test-sheets", "-o", "x.pdf"},
                    "ERROR: --test-sheets imprime en la impresora, sin --output\n"},
          std::pair{std::vector<std::string>{"--test-sheets", "--booklet"},
                    "ERROR: --test-sheets imprime hojas de una pagina por cara, sin --booklet\n"},
          std::pair{std::vector<std::string>{"--test-sheets", "--copies=2"},
                    "ERROR: --test-sheets imprime una vez cada hoja, sin --copies\n"},
          std::pair{std::vector<std::string>{"-n", "3", "--test-sheets"},
                    "ERROR: --test-sheets imprime una vez cada hoja, sin --copies\n"},
          std::pair{std::vector<std::string>{"--test-sheets", "--sheets=2"},
                    "ERROR: --test-sheets imprime sus dos hojas, sin --sheets\n"},
          std::pair{std::vector<std::string>{"--sheets=1-2", "--test-sheets"},
                    "ERROR: --test-sheets imprime sus dos hojas, sin --sheets\n"},
          std::pair{std::vector<std::string>{"nota.txt", "--test-sheets"},
                    "ERROR: --test-sheets no lleva documento: nota.txt\nbifola --help muestra las opciones\n"}}) {
        PlainRun run = run_plain(arguments);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.output, message);
    }
}

}  // namespace
