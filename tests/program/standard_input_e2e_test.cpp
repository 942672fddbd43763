// "bifola -" in the real program: the document comes down a pipe that the
// test writes in pieces, the last after a pause, while the screen and the
// keys stay on the controlling terminal (the pseudo-terminal). The input is
// read to its end into a private file of the run (mode 0600, in TMPDIR or
// the folder given) before the splash, and that file is gone however the
// run ends: at its finish, on Q, on a failure, on a refusal before the
// splash, on SIGTERM at the layout form or while the input is still being
// read. And the errors: standard input that is the terminal, no controlling
// terminal, a disk that fills up while the input is copied.
//
// CUPS_SERVER names a socket that nothing listens on: the runs write their
// sheets with --output, or end before the printer.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <csignal>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "support/e2e_run.h"
#include "support/pdf_words.h"
#include "support/poll_until.h"
#include "support/read_faults.h"
#include "support/run_fixture.h"
#include "support/terminal_session.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;


const std::string usual_terminal_message =
    "bifola: no se puede abrir la terminal (/dev/tty: No such device or address); "
    "ejecute bifola desde una terminal\n";

SessionOptions piped_run(const TempDir& dir, const std::vector<std::string>& arguments)
{
    SessionOptions options;
    options.arguments = arguments;
    options.environment["TMPDIR"] = dir.str();
    options.environment["CUPS_SERVER"] = (dir.path() / "no-print-server.sock").string();
    options.working_directory = dir.str();
    options.input_pipe = true;
    return options;
}

// How many bytes the copies in folder hold.
std::uintmax_t copied_bytes(const fs::path& folder)
{
    std::uintmax_t bytes = 0;
    for (const std::string& name : input_copies(folder)) {
        std::error_code ignored;
        std::uintmax_t size = fs::file_size(folder / name, ignored);
        bytes += ignored ? 0 : size;
    }
    return bytes;
}

// The one private copy in folder, checked while the run has it: readable
// by the user alone and holding bytes (every one, once the input has
// ended). Its path; empty when there is none.
fs::path expect_one_copy(const fs::path& folder, const std::string& bytes, bool whole)
{
    std::vector<std::string> copies = input_copies(folder);
    EXPECT_EQ(copies.size(), 1u) << "copies in " << folder;
    if (copies.size() != 1)
        return {};
    fs::path copy = folder / copies[0];
    struct stat info {};
    EXPECT_EQ(::stat(copy.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    if (whole) {
        EXPECT_TRUE(file_text(copy) == bytes) << "the copy holds " << copied_bytes(folder) << " bytes";
    }
    return copy;
}

// ---- However the run ends, its copy of the input goes ----

enum class Ending {
    finished,           // E on the layout form, the sheets to --output, "Listo jefe!"
    quit,               // Q on the layout form
    failed,             // a range of sheets the document does not have
    refused,            // a gzip file, before the splash
    terminated,         // SIGTERM on the layout form
    terminated_reading, // SIGTERM while the input has not ended
};

struct EndingCase {
    const char* name;
    Ending ending;
    std::vector<std::string> arguments;
    bool folder_given;  // "sub/" after "-": the copy goes there, not TMPDIR
    int status;
    const char* output;  // standard output, whole
};
void PrintTo(const EndingCase& c, std::ostream* out) { *out << c.name; }

class InputCopyE2E : public testing::TestWithParam<EndingCase> {};

TEST_P(InputCopyE2E, IsPrivateWhileTheRunHasItAndGoneHoweverItEnds)
{
    const EndingCase& c = GetParam();
    TempDir dir;
    fs::create_directory(dir.path() / "sub");
    const fs::path folder = c.folder_given ? dir.path() / "sub" : dir.path();
    std::vector<std::string> arguments = c.arguments;
    if (c.folder_given)
        arguments.push_back("sub/");
    TerminalSession session(piped_run(dir, arguments));
    const std::string bytes = c.ending == Ending::refused ? std::string("\x1f\x8b\x08\x00 comprimido", 14)
                                                          : numbered_lines(300);

    if (c.ending == Ending::terminated_reading) {
        ASSERT_TRUE(session.write_input(bytes.substr(0, 1000)));
        ASSERT_TRUE(poll_until([&] { return copied_bytes(folder) == 1000; }, step_timeout))
            << "the first piece never reached the copy";
        expect_one_copy(folder, bytes, false);
        session.signal(SIGTERM);
    } else {
        pipe_document(session, bytes);
    }
    if (c.ending != Ending::refused && c.ending != Ending::terminated_reading) {
        ASSERT_TRUE(session.wait_for_text("[PRESIONE CUALQUIER TECLA]", step_timeout))
            << session.standard_output() << session.screen_text();
        expect_one_copy(folder, bytes, true);
        session.send(" ");
        ASSERT_TRUE(session.wait_for_text("Ancho de pagina", step_timeout)) << session.screen_text();
        EXPECT_TRUE(session.wait_for_text("(entrada)", step_timeout)) << session.screen_text();
        if (c.ending == Ending::terminated)
            session.signal(SIGTERM);
        else
            session.send(c.ending == Ending::quit ? "Q" : "E");
    }
    ASSERT_EQ(session.wait_exit(step_timeout), c.status) << session.standard_output() << session.screen_text();
    EXPECT_EQ(session.standard_output(), c.output);
    EXPECT_EQ(session.standard_error(), "");
    EXPECT_EQ(input_copies(folder), std::vector<std::string>{}) << "the copy of the input was left";
    EXPECT_EQ(input_copies(dir.path()), std::vector<std::string>{});
    EXPECT_FALSE(fs::exists(dir.front()));
    EXPECT_FALSE(fs::exists(dir.back()));
    EXPECT_EQ(fs::exists(dir.path() / "out.pdf"), c.ending == Ending::finished);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, InputCopyE2E,
    testing::Values(
        EndingCase{"Finished", Ending::finished, {"-o", "out.pdf", "-"}, false, 0, "Listo jefe!\n"},
        EndingCase{"FinishedWithAFolder", Ending::finished, {"-", "--output=out.pdf"}, true, 0, "Listo jefe!\n"},
        EndingCase{"QuitOnTheLayoutForm", Ending::quit, {"-"}, false, 0, "EXITING BIFOLA\n"},
        EndingCase{"FailedAfterTheSplit", Ending::failed, {"--sheets=50", "-o", "out.pdf", "-"}, true, 1,
                   "ERROR: el documento no tiene la hoja 50 (tiene 3 hojas)\nListo jefe!\n"},
        EndingCase{"RefusedBeforeTheSplash", Ending::refused, {"-"}, false, 1,
                   "ERROR: (entrada) es un archivo comprimido con gzip, no un texto ni un PDF; "
                   "para imprimirlo: zcat ARCHIVO | bifola -\n"},
        EndingCase{"TerminatedOnTheLayoutForm", Ending::terminated, {"-"}, true, 128 + SIGTERM, ""},
        EndingCase{"TerminatedWhileTheInputIsRead", Ending::terminated_reading, {"-"}, false, 128 + SIGTERM,
                   ""}),
    [](const testing::TestParamInfo<EndingCase>& info) { return info.param.name; });

// An empty input is an empty document, as an empty file is: the same
// screens, the same sheets.
TEST(StandardInputE2E, EmptyInputIsAnEmptyDocumentAsAnEmptyFileIs)
{
    std::vector<PdfPage> sheets[2];
    std::string split_screens[2];
    for (bool piped : {false, true}) {
        TempDir dir;
        write_file((dir.path() / "VACIO.TXT").string(), "");
        SessionOptions options = piped_run(dir, {"-o", "out.pdf", piped ? "-" : "VACIO.TXT"});
        options.input_pipe = piped;
        TerminalSession session(options);
        if (piped)
            pipe_document(session, "");
        pass_splash_and_layout(session, step_timeout);
        ASSERT_EQ(session.wait_exit(step_timeout), 0) << session.standard_output() << session.screen_text();
        EXPECT_EQ(session.standard_output(), "Listo jefe!\n");
        sheets[piped] = read_pdf_words((dir.path() / "out.pdf").string());
        split_screens[piped] = session.terminal_output().substr(session.terminal_output().find("Lineas"), 200);
        EXPECT_EQ(input_copies(dir.path()), std::vector<std::string>{});
    }
    EXPECT_EQ(sheets[1].size(), sheets[0].size());
    EXPECT_EQ(split_screens[1], split_screens[0]);
}

// ---- Errors ----

// Standard input that is the terminal itself holds no document: the run
// says to pipe one in, before it takes the terminal or makes any file.
TEST(StandardInputE2E, TerminalAsTheInputIsReportedBeforeAnythingIsShown)
{
    TempDir dir;
    SessionOptions options = piped_run(dir, {"-"});
    options.input_pipe = false;  // standard input is the pseudo-terminal
    TerminalSession session(options);
    ASSERT_EQ(session.wait_exit(step_timeout), 1) << session.screen_text();
    EXPECT_EQ(session.standard_output(),
              "ERROR: bifola - lee el documento de la entrada, que es la terminal: "
              "envielo por una tuberia (ls -l | bifola -)\n");
    EXPECT_EQ(session.terminal_output().find('\x1b'), std::string::npos)
        << "the terminal was written to: " << session.terminal_output();
    EXPECT_EQ(folder_names(dir.path()), std::vector<std::string>{});
}

// Without a controlling terminal the screen cannot be shown: the usual
// message, before the input is read (the pipe here never ends), and no copy.
TEST(StandardInputE2E, NoControllingTerminalIsReportedWithoutReadingTheInput)
{
    TempDir dir;
    PlainRun run = run_plain({"-"}, {{"TMPDIR", dir.str()}}, 10s, numbered_lines(10));
    EXPECT_EQ(run.status, 1) << "the run waited for the input's end";
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(run.errors, usual_terminal_message);
    EXPECT_EQ(folder_names(dir.path()), std::vector<std::string>{});
}

// Standard input that cannot be read (a folder): the message says so,
// before anything is shown, and no copy is left.
TEST(StandardInputE2E, UnreadableInputIsReported)
{
    TempDir dir;
    SessionOptions options = piped_run(dir, {"-"});
    options.input_pipe = false;
    take_input_from(options, dir.str());
    TerminalSession session(options);
    ASSERT_EQ(session.wait_exit(step_timeout), 1) << session.screen_text();
    EXPECT_EQ(session.standard_output(), "ERROR: no puedo leer la entrada (Is a directory)\n");
    EXPECT_EQ(session.terminal_output().find("PRESIONE"), std::string::npos) << "the splash was shown";
    EXPECT_EQ(input_copies(dir.path()), std::vector<std::string>{});
}

// A folder that is not there cannot take the copy: the message names it,
// before anything is read or shown.
TEST(StandardInputE2E, MissingFolderForTheCopyIsNamed)
{
    TempDir dir;
    TerminalSession session(piped_run(dir, {"-", "nada/"}));
    ASSERT_EQ(session.wait_exit(step_timeout), 1) << session.screen_text();
    EXPECT_EQ(session.standard_output(), "ERROR: no puedo copiar la entrada en nada (No such file or directory)\n");
    EXPECT_EQ(session.terminal_output().find("PRESIONE"), std::string::npos) << "the splash was shown";
    EXPECT_EQ(folder_names(dir.path()), std::vector<std::string>{});
}

// The disk of the copy's folder fills up while the input is copied: the
// message names the folder, the partial copy goes, nothing is shown nor
// made.
TEST(StandardInputE2E, FullDiskWhileCopyingIsReportedAndThePartialCopyDeleted)
{
    TempDir dir;
    fs::create_directory(dir.path() / "sub");
    const fs::path folder = dir.path() / "sub";
    SessionOptions options = piped_run(dir, {"-", "sub/"});
    add_read_fault(options, {ReadFaultKind::write_error, folder / "bifola.in", 1, 20000, {}});
    TerminalSession session(options);
    const std::string bytes = numbered_lines(6000);  // about 70 KB
    // The program stops reading at the fault: the pipe may break under the
    // last pieces.
    session.write_input(bytes.substr(0, 30000));
    session.write_input(bytes.substr(30000));
    session.close_input();
    ASSERT_EQ(session.wait_exit(step_timeout), 1) << session.screen_text();
    EXPECT_EQ(session.standard_output(),
              "ERROR: no puedo copiar la entrada en sub (No space left on device)\n");
    EXPECT_EQ(session.standard_error(), "");
    EXPECT_EQ(session.terminal_output().find("PRESIONE"), std::string::npos) << "the splash was shown";
    EXPECT_EQ(folder_names(folder), std::vector<std::string>{});
    EXPECT_EQ(folder_names(dir.path()), std::vector<std::string>{"sub"});
}

}  // namespace
