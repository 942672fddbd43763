// bifola --jobs in the real program against the tests' own print server,
// with BIFOLA's holding queue on it and documents sent there with lp as an
// application sends them: the list of the user's held documents (another
// user's never among them), each one printed as the same document given as
// a file is (the printer's documents compared), its job gone from the
// server afterwards; every other way out leaves the job held, untouched,
// and no file of the run behind.
#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <csignal>
#include <ctime>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "document_session.h"
#include "pagination/page_header.h"
#include "print_session.h"
#include "support/cups_server.h"
#include "support/driverless_stack.h"
#include "support/e2e_run.h"
#include "support/pdf_documents.h"
#include "support/pdf_words.h"
#include "support/postscript_documents.h"
#include "support/private_namespaces.h"
#include "support/run_fixture.h"
#include "support/screen_fixture.h"
#include "support/screen_wait.h"
#include "support/terminal_session.h"

namespace {

namespace fs = std::filesystem;

const std::string holding = "BIFOLA";
const std::string list_title = "T R A B A J O S   R E T E N I D O S";
const std::string enter = "\r";
const std::string down = "\x1b[B";
const std::string home = "\x1b[H";
const std::string end = "\x1b[F";
constexpr int first_row = 10;  // of the list

std::string user_name()
{
    const passwd* entry = ::getpwuid(::getuid());
    return entry != nullptr ? entry->pw_name : "root";
}

// The holding queue, as bifola --add-queue makes it. The tests' servers
// name their own queues apart from it: queue names are the same to the
// server in capitals and small letters.
void make_holding_queue(const CupsServer& server)
{
    const PlainRun made = run_plain({"--add-queue"});
    ASSERT_EQ(made.status, 0) << made.output << made.errors << server.log();
}

// The tests' own server, its queues named apart from the holding queue.
constexpr const char* own_queue = "oficina";

// bifola --jobs with the flags, the run's files in dir.
SessionOptions jobs_run(const TempDir& dir, const std::vector<std::string>& flags = {})
{
    SessionOptions run;
    run.arguments = {"--jobs"};
    run.arguments.insert(run.arguments.end(), flags.begin(), flags.end());
    run.environment["TMPDIR"] = dir.str();
    run.working_directory = dir.str();
    return run;
}

void wait_for_list(TerminalSession& session)
{
    ASSERT_TRUE(session.wait_for_text(list_title, step_timeout)) << session.screen_text();
}

// The states of the holding queue's jobs, by id.
std::map<int, std::string> held_states(const CupsServer& server)
{
    std::map<int, std::string> states;
    for (const ServerJob& job : server.jobs_on(holding))
        states[job.id] = job.state;
    return states;
}

// The documents of the tests, apart from the runs' folders.
struct Documents {
    TempDir dir;
    std::string pdf() const { return write_pdf_document(dir.path(), mixed_pages()); }
    std::string text(const std::string& name, int lines) const
    {
        const std::string path = (dir.path() / name).string();
        write_file(path, numbered_lines(lines));
        return path;
    }
    std::string postscript() const
    {
        const std::string path = (dir.path() / "manual.ps").string();
        write_postscript(path, 5);
        return path;
    }
};

// The cells of a row from a column, as code page 437 bytes.
std::string cells(const ScreenImage& screen, int column, int row, int width)
{
    std::string text;
    for (int at = column; at < column + width; ++at)
        text.push_back(static_cast<char>(image_cell(screen, at, row).character));
    return text;
}

std::string kilobytes(const std::string& path)
{
    return std::to_string((fs::file_size(path) + 1023) / 1024) + " KB";
}

// ---- The list ----

// The user's three documents and a job of two, oldest first; another
// user's job is not among them. The list as its fixture draws it, the
// sizes those the server keeps (whole kilobytes, none for a document of a
// job of several), the dates when the jobs were sent; Down moves the
// choice; ESC leaves with every job held and nothing left behind.
TEST(HeldJobsListE2E, ShowsTheUsersOwnHeldDocumentsAndEscLeavesThemHeld)
{
    CupsServer server{own_queue};
    make_holding_queue(server);
    Documents documents;
    const std::string user = user_name();
    const std::time_t before = std::time(nullptr);
    const std::string pdf = documents.pdf();
    server.submit_job(user, holding, "informe.pdf", {pdf});
    server.submit_job("otro", holding, "ajeno.txt", {documents.text("ajeno.txt", 3)});
    const std::string text = documents.text("carta.txt", 150);
    server.submit_job(user, holding, "carta.txt", {text});
    const std::string postscript = documents.postscript();
    server.submit_job(user, holding, "manual.ps", {postscript});
    server.submit_job(user, holding, "anexos", {documents.text("nota.txt", 5), documents.text("tabla.txt", 8)});
    const std::time_t after = std::time(nullptr);
    const std::map<int, std::string> states = held_states(server);
    ASSERT_EQ(states.size(), 5u);

    TempDir dir;
    TerminalSession session(jobs_run(dir));
    ASSERT_NO_FATAL_FAILURE(wait_for_list(session));
    ScreenFixture expected = load_screen_fixture("printing/fixtures/held_jobs.screen");
    // Each size ends at column 65; the first row is the chosen one.
    for (auto [row, path] : {std::pair{10, pdf}, std::pair{11, text}, std::pair{12, postscript}}) {
        const std::string size = kilobytes(path);
        put_text(expected, 66 - static_cast<int>(size.size()), row, size, row == 10 ? 0x30 : 0x0B);
    }
    EXPECT_EQ(compare_screen(expected, screen_once_matching(session, expected)), "");
    const ScreenImage listed = session.screen();
    for (int row = first_row; row < first_row + 5; ++row) {
        const std::string sent = cells(listed, 40, row, 16);
        EXPECT_TRUE(sent == header_date(before) || sent == header_date(after)) << "row " << row << ": " << sent;
    }

    session.send(down + down);
    ASSERT_TRUE(session.wait_for_screen([](const ScreenImage& screen) {
        return image_cell(screen, 3, first_row + 2).attribute == 0x30 &&
               image_cell(screen, 3, first_row).attribute == 0x0B;
    })) << describe_screen(session.screen());
    session.send("\x1b");
    ASSERT_EQ(session.wait_exit(step_timeout), 0) << session.standard_output();
    EXPECT_EQ(session.standard_output(), "ESCAPE\n");
    EXPECT_EQ(held_states(server), states) << "every job held, untouched";
    EXPECT_EQ(folder_names(dir.path()), std::vector<std::string>{});
}

// The English catalogue's screen: the same frame, each heading over its
// field, the keys where the colours have them; and the sentence of no job.
TEST(HeldJobsListE2E, InEnglishEachHeadingStandsOverItsField)
{
    CupsServer server{own_queue};
    make_holding_queue(server);
    Documents documents;
    const PlainRun none = run_plain({"--jobs"}, {{"LANGUAGE", "en"}});
    EXPECT_EQ(none.status, 0) << none.errors;
    EXPECT_EQ(none.output, "No job of yours is held on the queue BIFOLA: print to it from any application, then run "
                           "bifola --jobs.\n");

    server.submit_job(user_name(), holding, "carta.txt", {documents.text("carta.txt", 5)});
    TempDir dir;
    SessionOptions run = jobs_run(dir);
    run.environment["LANGUAGE"] = "en";
    TerminalSession session(run);
    ASSERT_TRUE(session.wait_for_text("H E L D   J O B S", step_timeout)) << session.screen_text();
    // Drawn whole: its first row, and the last key of its last line.
    ASSERT_TRUE(session.wait_for_screen(
        [](const ScreenImage& drawn) {
            return cells(drawn, 3, first_row, 9) == "carta.txt" && cells(drawn, 55, 22, 3) == "ESC";
        },
        step_timeout))
        << session.screen_text();
    const ScreenImage screen = session.screen();
    EXPECT_EQ(cells(screen, 3, 5, 18), "Queue     : BIFOLA");
    EXPECT_EQ(cells(screen, 3, 8, 8), "Document");
    EXPECT_EQ(cells(screen, 40, 8, 4), "Sent");
    EXPECT_EQ(cells(screen, 61, 8, 5), " Size");
    EXPECT_EQ(cells(screen, 69, 8, 6), " Pages");
    EXPECT_EQ(cells(screen, 3, first_row, 9), "carta.txt");
    EXPECT_EQ(cells(screen, 1, 2, 1), "\xDA") << "the frame's corner";
    for (auto [column, width] : {std::pair{20, 5}, std::pair{55, 3}})
        for (int at = column; at < column + width; ++at)
            EXPECT_EQ(image_cell(screen, at, 22).attribute, 0x0C) << "a key at column " << at;
    session.send("\x1b");
    EXPECT_EQ(session.wait_exit(step_timeout), 0);
}

// More documents than rows: the rows in sight follow the choice, a mark
// saying there are more above or below.
TEST(HeldJobsListE2E, RowsOutOfSightFollowTheChoice)
{
    CupsServer server{own_queue};
    make_holding_queue(server);
    Documents documents;
    for (int n = 1; n <= 14; ++n) {
        const std::string name = "doc" + std::string(n < 10 ? "0" : "") + std::to_string(n) + ".txt";
        server.submit_job(user_name(), holding, name, {documents.text(name, 1)});
    }
    TempDir dir;
    TerminalSession session(jobs_run(dir));
    ASSERT_NO_FATAL_FAILURE(wait_for_list(session));
    // The first and the last row in sight, and the marks after them.
    auto rows_show = [&](const std::string& first, const std::string& last, char above, char below) {
        return session.wait_for_screen([&](const ScreenImage& screen) {
            return cells(screen, 3, first_row, 9) == first && cells(screen, 3, first_row + 11, 9) == last &&
                   cells(screen, 77, first_row, 1) == std::string(1, above) &&
                   cells(screen, 77, first_row + 11, 1) == std::string(1, below);
        });
    };
    constexpr char up_arrow = 0x18, down_arrow = 0x19;  // code page 437
    EXPECT_TRUE(rows_show("doc01.txt", "doc12.txt", ' ', down_arrow)) << session.screen_text();
    session.send(end);
    EXPECT_TRUE(rows_show("doc03.txt", "doc14.txt", up_arrow, ' ')) << session.screen_text();
    session.send(home);
    EXPECT_TRUE(rows_show("doc01.txt", "doc12.txt", ' ', down_arrow)) << session.screen_text();
    session.send("\x1b");
    EXPECT_EQ(session.wait_exit(step_timeout), 0);
}

// ---- Printing a held document ----

enum class Kind { pdf, text, postscript };

struct PrintCase {
    const char* name;
    Kind kind;
    std::vector<std::string> flags;
    std::string settings;  // the remembered paper path; QUEUE the destination
};
void PrintTo(const PrintCase& c, std::ostream* out) { *out << c.name; }

class HeldDocumentPrintE2E : public testing::TestWithParam<PrintCase> {
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_PRIVATE_NAMESPACES();
        stack.emplace(IppPrinterOptions{}, std::vector<std::string>{}, own_queue);
        make_holding_queue(stack->server);
    }

    // Through the program's screens from the splash to the end: the
    // layout form for a text, none for the others.
    void print_through(TerminalSession& session, Kind kind)
    {
        if (kind == Kind::text) {
            pass_splash_and_layout(session, step_timeout);
            ASSERT_NO_FATAL_FAILURE(print_sides(session, true));
        } else {
            ASSERT_NO_FATAL_FAILURE(print_document(session, true));
        }
        EXPECT_EQ(session.standard_output(), "Listo jefe!\n");
    }

    std::optional<DriverlessStack> stack;
};

// The document taken from the holding queue prints as the same document
// given on the command line: the same two jobs, page for page, with the
// options and the remembered paper path; its job is gone from the server
// afterwards, and so is the run's copy of it.
TEST_P(HeldDocumentPrintE2E, PrintsAsTheSameDocumentGivenAsAFileAndTheJobGoes)
{
    const PrintCase& c = GetParam();
    auto& [server, printer, queue] = *stack;
    Documents documents;
    const std::string document = c.kind == Kind::pdf    ? documents.pdf()
                                 : c.kind == Kind::text ? documents.text("carta.txt", 150)
                                                        : documents.postscript();
    const std::string name = fs::path(document).filename().string();
    server.submit_job(user_name(), holding, name, {document});
    ASSERT_EQ(server.jobs_on(holding).size(), 1u);
    TempDir config;

    TempDir held_dir;
    SessionOptions held_run = jobs_run(held_dir, c.flags);
    if (!c.settings.empty())
        write_settings(held_run, config, with_queue(c.settings, queue.name()));
    TerminalSession held(held_run);
    ASSERT_NO_FATAL_FAILURE(wait_for_list(held));
    held.send(enter);
    ASSERT_NO_FATAL_FAILURE(print_through(held, c.kind));
    EXPECT_TRUE(server.jobs_on(holding).empty()) << "the held job is cancelled and purged";
    EXPECT_EQ(folder_names(held_dir.path()), std::vector<std::string>{}) << "the run's copy stayed";
    ASSERT_TRUE(printer.wait_for_jobs(2, step_timeout)) << printer.log() << server.log();

    TempDir file_dir;
    SessionOptions file_run = document_run(file_dir, document, c.flags);
    file_run.environment["XDG_CONFIG_HOME"] = held_run.environment["XDG_CONFIG_HOME"];
    TerminalSession given(file_run);
    ASSERT_NO_FATAL_FAILURE(print_through(given, c.kind));
    ASSERT_TRUE(printer.wait_for_jobs(4, step_timeout)) << printer.log() << server.log();

    const std::vector<PrinterJob> jobs = printer.jobs();
    ASSERT_EQ(jobs.size(), 4u);
    for (std::size_t side = 0; side < 2; ++side) {
        const PrinterJob& from_held = jobs[side];
        const PrinterJob& from_file = jobs[side + 2];
        SCOPED_TRACE(from_file.attribute("job-name"));
        EXPECT_EQ(from_held.attribute("job-name"), name + (side == 0 ? " (faz 1)" : " (faz 2)"));
        EXPECT_EQ(from_held.format, from_file.format);
        for (const char* attribute : {"job-name", "copies", "sides", "media-col"})
            EXPECT_EQ(from_held.attribute(attribute), from_file.attribute(attribute)) << attribute;
        const std::vector<PageSeen> held_pages = read_pages(from_held.document);
        EXPECT_FALSE(held_pages.empty());
        EXPECT_EQ(held_pages, read_pages(from_file.document)) << describe(held_pages);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, HeldDocumentPrintE2E,
    testing::Values(PrintCase{"PdfStraightToTheSplit", Kind::pdf, {}, ""},
                    PrintCase{"TextThroughTheLayoutForm", Kind::text, {"--copies=2"}, ""},
                    PrintCase{"PostScriptThroughGhostscript", Kind::postscript, {"--reverse-backs"}, ""},
                    PrintCase{"PdfWithTheRememberedPaperPath", Kind::pdf, {"--sheets=2-3"},
                              "[QUEUE]\nreverse-backs = yes\nrotate-backs = yes\n"}),
    [](const testing::TestParamInfo<PrintCase>& info) { return info.param.name; });

// ---- Every other way out leaves the job held ----

enum class Way { failure_during_fronts, signal_at_the_prompt, quit_on_the_form, escape_at_the_printer_wait, refused_kind };

struct WayOutCase {
    const char* name;
    Way way;
    int status;
    std::string output;  // what the run says; empty: checked apart
};
void PrintTo(const WayOutCase& c, std::ostream* out) { *out << c.name; }

class HeldJobWaysOutE2E : public testing::TestWithParam<WayOutCase> {};

TEST_P(HeldJobWaysOutE2E, LeaveTheJobHeldAndNoFileBehind)
{
    const WayOutCase& c = GetParam();
    CupsServer server{own_queue};
    server.make_default(c.way == Way::failure_during_fronts ? server.add_failing_filter_queue()
                                                            : server.driver_queue());
    make_holding_queue(server);
    Documents documents;
    std::string document = c.way == Way::quit_on_the_form ? documents.text("carta.txt", 150) : documents.pdf();
    if (c.way == Way::refused_kind) {
        document = (documents.dir.path() / "foto.png").string();
        write_file(document, std::string("\x89PNG\r\n\x1a\n", 8) + std::string(64, '\0'));
    }
    server.submit_job(user_name(), holding, fs::path(document).filename().string(), {document});
    const std::map<int, std::string> states = held_states(server);
    ASSERT_EQ(states.size(), 1u);
    if (c.way == Way::escape_at_the_printer_wait)
        server.disable();  // the default queue, the printer

    TempDir dir;
    TerminalSession session(jobs_run(dir));
    ASSERT_NO_FATAL_FAILURE(wait_for_list(session));
    session.send(enter);
    switch (c.way) {
    case Way::failure_during_fronts:
        pass_splash(session);
        ASSERT_TRUE(wait_for_message(session, prompt)) << session.screen_text();
        session.send(" ");
        break;
    case Way::signal_at_the_prompt:
        pass_splash(session);
        ASSERT_TRUE(wait_for_message(session, prompt)) << session.screen_text();
        session.signal(SIGTERM);
        break;
    case Way::quit_on_the_form:
        pass_splash(session);
        ASSERT_TRUE(session.wait_for_text("Ancho de pagina", step_timeout)) << session.screen_text();
        session.send("Q");
        break;
    case Way::escape_at_the_printer_wait:
        pass_splash(session);
        ASSERT_TRUE(wait_for_message(session, not_ready)) << session.screen_text();
        session.send(escape);
        break;
    case Way::refused_kind:
        break;
    }
    ASSERT_EQ(session.wait_exit(step_timeout), c.status) << session.standard_output() << session.screen_text();
    EXPECT_EQ(session.standard_output(), c.output) << server.log();
    EXPECT_EQ(held_states(server), states) << "the job held, untouched";
    EXPECT_EQ(folder_names(dir.path()), std::vector<std::string>{}) << "a file of the run stayed";
}

INSTANTIATE_TEST_SUITE_P(
    Ways, HeldJobWaysOutE2E,
    testing::Values(
        WayOutCase{"FailureDuringTheFronts", Way::failure_during_fronts, 1,
                   "error de impresora: trabajo abortado (Filter failed)\nListo jefe!\n"},
        WayOutCase{"SignalAtThePrompt", Way::signal_at_the_prompt, 128 + SIGTERM, ""},
        WayOutCase{"QuitOnTheLayoutForm", Way::quit_on_the_form, 0, "EXITING BIFOLA\n"},
        WayOutCase{"EscapeAtThePrinterWait", Way::escape_at_the_printer_wait, 0, "ESCAPE\n"},
        WayOutCase{"RefusedKindSaysWhy", Way::refused_kind, 1,
                   "ERROR: foto.png es una imagen PNG, no un texto ni un PDF\n"}),
    [](const testing::TestParamInfo<WayOutCase>& info) { return info.param.name; });

// A job that is no longer held when it is chosen (cancelled meanwhile):
// the server's reason, status 1, nothing cancelled (the other job stays
// held) and nothing left behind.
TEST(HeldJobsE2E, AJobTheServerWillNotHandOverIsSaidWithItsReason)
{
    CupsServer server{own_queue};
    make_holding_queue(server);
    Documents documents;
    const int gone = server.submit_job(user_name(), holding, "carta.txt", {documents.text("carta.txt", 5)});
    const int kept = server.submit_job(user_name(), holding, "nota.txt", {documents.text("nota.txt", 5)});
    TempDir dir;
    TerminalSession session(jobs_run(dir));
    ASSERT_NO_FATAL_FAILURE(wait_for_list(session));
    CommandOutput cancelled =
        run_command({"cancel", "-h", server.socket_path(), holding + "-" + std::to_string(gone)});
    ASSERT_EQ(cancelled.status, 0) << cancelled.out;
    session.send(enter);
    ASSERT_EQ(session.wait_exit(step_timeout), 1) << session.standard_output() << session.screen_text();
    const std::string output = session.standard_output();
    const std::string job = holding + "-" + std::to_string(gone);
    EXPECT_TRUE(output.starts_with("ERROR: el trabajo " + job + " ya no esta retenido") ||
                output.starts_with("ERROR: el servidor de impresion ya no tiene el trabajo " + job))
        << output;
    EXPECT_EQ(held_states(server)[kept], "pending-held");
    EXPECT_EQ(folder_names(dir.path()), std::vector<std::string>{});
}

// One document of a job of several printed: the job stays held for the
// others, and the run says so.
TEST(HeldJobsE2E, ADocumentOfAJobOfSeveralLeavesTheJobHeld)
{
    CupsServer server{own_queue};
    make_holding_queue(server);
    Documents documents;
    const std::string nota = (documents.dir.path() / "nota.txt").string();
    const std::string tabla = (documents.dir.path() / "tabla.txt").string();
    write_file(nota, "una nota\n");
    write_file(tabla, "una tabla\n");
    const int id = server.submit_job(user_name(), holding, "anexos", {nota, tabla});
    TempDir dir;
    TerminalSession session(jobs_run(dir));
    ASSERT_NO_FATAL_FAILURE(wait_for_list(session));
    ASSERT_TRUE(session.wait_for_text("tabla.txt [2/2]", step_timeout)) << session.screen_text();
    session.send(down + enter);
    pass_splash(session);
    // A raw queue takes the text as it is: straight from the splash to the
    // form and the sides.
    ASSERT_TRUE(session.wait_for_text("Ancho de pagina", step_timeout)) << session.screen_text();
    session.send("E");
    ASSERT_NO_FATAL_FAILURE(print_sides(session, false));
    const std::string job = holding + "-" + std::to_string(id);
    EXPECT_EQ(session.standard_output(), "AVISO: el trabajo " + job +
                                             " tiene otros documentos y sigue retenido: bifola --jobs los imprime, "
                                             "cancel " + job + " lo quita\nListo jefe!\n");
    ASSERT_TRUE(server.wait_for_jobs(1, step_timeout)) << server.log();
    ASSERT_EQ(server.received().size(), 1u);
    EXPECT_NE(server.received()[0].find("una tabla"), std::string::npos) << server.received()[0];
    EXPECT_EQ(server.received()[0].find("una nota"), std::string::npos) << "the document chosen alone";
    EXPECT_EQ(held_states(server)[id], "pending-held");
    EXPECT_EQ(folder_names(dir.path()), std::vector<std::string>{});
}

// ---- Refused before anything is fetched ----

// Options the held document cannot take are refused before the print
// server is asked anything.
TEST(HeldJobsE2E, OptionsItCannotTakeAreRefused)
{
    for (auto [arguments, message] :
         {std::pair{std::vector<std::string>{"--jobs", "-o", "x.pdf"},
                    "ERROR: --jobs imprime en la impresora, sin --output\n"},
          std::pair{std::vector<std::string>{"--test-sheets", "--jobs"},
                    "ERROR: --jobs imprime un documento retenido, sin --test-sheets\n"},
          std::pair{std::vector<std::string>{"--jobs", "nota.txt"},
                    "ERROR: --jobs no lleva documento: nota.txt\nbifola --help muestra las opciones\n"}}) {
        PlainRun run = run_plain(arguments);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.output, message);
    }
}

enum class Setup { holding_default, holding_in_printer, only_anothers_job, no_job, no_holding_queue };

struct RefusalCase {
    const char* name;
    Setup setup;
    int status;
    std::string output;
};
void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

class HeldJobsRefusalE2E : public testing::TestWithParam<RefusalCase> {};

TEST_P(HeldJobsRefusalE2E, SaysSoWithNothingFetched)
{
    const RefusalCase& c = GetParam();
    CupsServer server{own_queue};
    std::map<std::string, std::string> environment;
    TempDir dir;
    environment["TMPDIR"] = dir.str();
    if (c.setup != Setup::no_holding_queue)
        make_holding_queue(server);
    Documents documents;
    if (c.setup == Setup::only_anothers_job || c.setup == Setup::holding_default ||
        c.setup == Setup::holding_in_printer)
        server.submit_job(c.setup == Setup::only_anothers_job ? "otro" : user_name(), holding, "carta.txt",
                          {documents.text("carta.txt", 5)});
    if (c.setup == Setup::holding_default)
        server.make_default(holding);
    if (c.setup == Setup::holding_in_printer)
        environment["PRINTER"] = holding;
    const std::map<int, std::string> states = held_states(server);

    PlainRun run = run_plain({"--jobs"}, environment);
    EXPECT_EQ(run.status, c.status) << run.errors;
    EXPECT_EQ(run.output, c.output) << run.errors;
    EXPECT_EQ(held_states(server), states);
    EXPECT_EQ(folder_names(dir.path()), std::vector<std::string>{});
}

const std::string holding_refused =
    "ERROR: la impresora predeterminada, BIFOLA, es una cola de BIFOLA: retiene los trabajos y no imprime ninguno\n";
const std::string no_job =
    "No hay trabajos suyos retenidos en la cola BIFOLA: imprima en ella desde cualquier programa y luego "
    "ejecute bifola --jobs.\n";

INSTANTIATE_TEST_SUITE_P(
    Setups, HeldJobsRefusalE2E,
    testing::Values(
        RefusalCase{"TheDefaultIsTheHoldingQueue", Setup::holding_default, 1,
                    holding_refused + "Vea las impresoras con lpstat -p y nombre una en PRINTER para esta vez "
                                      "(PRINTER=NOMBRE bifola --jobs), o elija una con lpoptions -d NOMBRE\n"},
        RefusalCase{"PrinterNamesTheHoldingQueue", Setup::holding_in_printer, 1,
                    holding_refused + "Vea las impresoras con lpstat -p y nombre una en PRINTER, o quite PRINTER "
                                      "y elija una con lpoptions -d NOMBRE\n"},
        RefusalCase{"OnlyAnotherUsersJob", Setup::only_anothers_job, 0, no_job},
        RefusalCase{"NoJob", Setup::no_job, 0, no_job},
        RefusalCase{"NoHoldingQueue", Setup::no_holding_queue, 1,
                    "ERROR: el servidor de impresion no tiene ninguna cola de BIFOLA que retenga los trabajos: "
                    "creela una vez con sudo bifola --add-queue\n"}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

}  // namespace

namespace {

// A run that prints, not only --jobs, is refused with the holding queue as
// its destination: its fronts would be held there, and the user would
// turn the paper over for nothing.
TEST(HeldJobsE2E, APrintToTheHoldingQueueIsRefused)
{
    CupsServer server{own_queue};
    make_holding_queue(server);
    server.make_default(holding);
    Documents documents;
    const std::string text = documents.text("carta.txt", 5);
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{text}, std::vector<std::string>{"--test-sheets"}}) {
        SessionOptions run;
        run.arguments = arguments;
        TerminalSession session(run);
        EXPECT_EQ(session.wait_exit(step_timeout), 1) << session.screen_text();
        EXPECT_EQ(session.standard_output(),
                  holding_refused + "Vea las impresoras con lpstat -p y elija una con lpoptions -d NOMBRE\n");
        EXPECT_TRUE(held_states(server).empty()) << "nothing sent to the holding queue";
    }
}

}  // namespace
