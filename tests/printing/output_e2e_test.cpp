// --output in the real program: the bifola binary in a pseudo-terminal,
// the sheets written to a PDF file and read back with poppler (pdfinfo,
// pdftotext) and qpdf. CUPS_SERVER names a socket that nothing listens on:
// a run that asked for the printer would stop at its wait.
#include <gtest/gtest.h>

#include <fcntl.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <optional>
#include <string>
#include <vector>

#include "support/e2e_run.h"
#include "support/environment_variable.h"
#include "support/pdf_words.h"
#include "support/poll_until.h"
#include "support/run_fixture.h"
#include "support/terminal_session.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;


SessionOptions output_run(const TempDir& dir, int document_lines, std::vector<std::string> options)
{
    SessionOptions session;
    session.arguments = {write_document(dir, document_lines)};
    session.arguments.insert(session.arguments.end(), options.begin(), options.end());
    session.environment["TMPDIR"] = dir.str();
    session.environment["CUPS_SERVER"] = (dir.path() / "no-print-server.sock").string();
    session.working_directory = dir.str();
    return session;
}

// The numbers of the document lines ("linea N") drawn on a page, top to
// bottom: each the word that follows a "linea" on its row.
std::vector<int> line_numbers(const PdfPage& page)
{
    std::vector<std::pair<double, int>> rows;
    for (const PdfWord& label : page.words) {
        if (label.text != "linea")
            continue;
        for (const PdfWord& number : page.words)
            if (std::abs(number.y_min - label.y_min) < 1 && number.x_min > label.x_max &&
                number.text.find_first_not_of("0123456789") == std::string::npos)
                rows.emplace_back(label.y_min, std::stoi(number.text));
    }
    std::sort(rows.begin(), rows.end());
    std::vector<int> numbers;
    for (const auto& row : rows)
        numbers.push_back(row.second);
    return numbers;
}

// Runs to the end through the splash and the layout form; the status.
int run_through(TerminalSession& session)
{
    pass_splash_and_layout(session, step_timeout);
    return session.wait_exit(std::chrono::duration_cast<std::chrono::milliseconds>(step_timeout));
}

TEST(OutputE2E, SheetsGoToTheFileInSheetOrderWithoutAPrinter)
{
    TempDir dir;
    const fs::path pdf = dir.path() / "hojas.pdf";
    // 300 lines of 66 a page: fronts 1, 3, 5 and backs 2, 4.
    TerminalSession session(output_run(dir, 300, {"--output=" + pdf.string()}));
    ASSERT_EQ(run_through(session), 0) << session.standard_output() << session.screen_text();

    EXPECT_EQ(session.standard_output(), "Listo jefe!\n");
    EXPECT_FALSE(fs::exists(dir.front()));
    EXPECT_FALSE(fs::exists(dir.back()));
    // The print screen showed the whole job done.
    std::string drawn = session.terminal_output();
    EXPECT_NE(drawn.find("I M P R I M I E N D O"), std::string::npos);
    EXPECT_NE(drawn.find("100.00"), std::string::npos);
    EXPECT_EQ(drawn.find("PRINTER NOT READY"), std::string::npos);
    EXPECT_EQ(drawn.find("PREPARE LA IMPRESORA"), std::string::npos) << "no turn-over for a file";

    ASSERT_TRUE(fs::exists(pdf));
    std::vector<PdfPage> pages = read_pdf_words(pdf.string());
    ASSERT_EQ(pages.size(), 5u);
    for (int page = 1; page <= 5; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        std::vector<int> expected;
        for (int number = (page - 1) * 66 + 1; number <= std::min(page * 66, 300); ++number)
            expected.push_back(number);
        EXPECT_EQ(line_numbers(pages[page - 1]), expected);
    }
    EXPECT_EQ(qpdf_check_problems(pdf.string()), "");
    // Nothing but the document, the file and no temporary file beside it.
    EXPECT_EQ(folder_names(dir.path()), (std::vector<std::string>{"DOC.TXT", "hojas.pdf"}));
    // The file is as readable as any new file under the umask.
    struct stat info {};
    ASSERT_EQ(::stat(pdf.c_str(), &info), 0);
    mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask);
}

TEST(OutputE2E, ShortOptionBeforeTheDocumentWritesOnePage)
{
    TempDir dir;
    const fs::path pdf = dir.path() / "una.pdf";
    SessionOptions run = output_run(dir, 10, {});
    run.arguments.insert(run.arguments.begin(), {"-o", pdf.string(), "--"});
    TerminalSession session(run);
    ASSERT_EQ(run_through(session), 0) << session.standard_output();
    std::vector<PdfPage> pages = read_pdf_words(pdf.string());
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(line_numbers(pages[0]), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

// ---- The paper of the file ----

struct PaperCase {
    std::string name;
    std::vector<std::string> options;
    std::optional<std::string> papersize;  // PAPERSIZE; none: unset
    std::optional<std::string> papersize_file;  // the papersize file libpaper reads
    double width, length;                  // the page's size in points
};
void PrintTo(const PaperCase& c, std::ostream* out) { *out << c.name; }

constexpr double a5_width = 419.53, a5_length = 595.28, a4_width = 595.28, a4_length = 841.89;

const std::vector<PaperCase> paper_cases{
    {"MediaA5", {"--media=A5"}, "letter", std::nullopt, a5_width, a5_length},
    {"MediaPwgName", {"--media", "iso_a5_148x210mm"}, std::nullopt, std::nullopt,
     a5_width, a5_length},
    {"MediaLegal", {"--media=Legal"}, "a4", std::nullopt, 612, 1008},
    {"MediaInCapitals", {"--media=LETTER"}, "a4", std::nullopt, 612, 792},
    {"PapersizeLetter", {}, "letter", std::nullopt, 612, 792},
    {"PapersizeFile", {}, std::nullopt, "a5", a5_width, a5_length},
    {"NoSystemPaperIsA4", {}, std::nullopt, "", a4_width, a4_length},
    {"UnknownPapersizeIsA4", {}, "no-such-paper", std::nullopt, a4_width, a4_length},
};

class OutputPaper : public ::testing::TestWithParam<PaperCase> {};

TEST_P(OutputPaper, FileIsDrawnForThePaper)
{
    const PaperCase& c = GetParam();
    TempDir dir;
    const fs::path pdf = dir.path() / "hojas.pdf";
    std::vector<std::string> options = c.options;
    options.push_back("--output=" + pdf.string());
    SessionOptions run = output_run(dir, 10, options);

    // The child gets the test's environment: PAPERSIZE is taken out of it
    // for the cases without one. The papersize file is named the way both
    // libpaper releases look for it: libpaper 1 reads the file PAPERCONF
    // names, libpaper 2 the papersize file in the user's configuration
    // folder, XDG_CONFIG_HOME, and without one takes the locale's paper,
    // A4 in the C locale whatever the tester's own.
    EnvironmentVariable papersize("PAPERSIZE", c.papersize);
    const fs::path papersize_file = dir.path() / "papersize";
    if (c.papersize_file && !c.papersize_file->empty())
        write_file(papersize_file.string(), *c.papersize_file + "\n");
    run.environment["PAPERCONF"] = papersize_file.string();
    run.environment["XDG_CONFIG_HOME"] = dir.path().string();
    run.environment["LC_PAPER"] = "C.UTF-8";

    TerminalSession session(run);
    ASSERT_EQ(run_through(session), 0) << session.standard_output() << session.standard_error();
    PdfInfo info = read_pdf_info(pdf.string());
    EXPECT_NEAR(info.width, c.width, 0.01);
    EXPECT_NEAR(info.height, c.length, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Paper, OutputPaper, ::testing::ValuesIn(paper_cases),
                         [](const auto& info) { return info.param.name; });

// ---- Faults: before the splash, and an older file left alone ----

TEST(OutputE2E, UnknownMediaIsReportedBeforeAnythingIsShown)
{
    TempDir dir;
    for (auto options : {std::vector<std::string>{"--media=A77"},
                         std::vector<std::string>{"--media=custom_x_0x0mm"},
                         std::vector<std::string>{"--media=custom_x_100000x100000in", "--pdf"},
                         std::vector<std::string>{"--media", "Foolscap", "-o", "x.pdf"}}) {
        SCOPED_TRACE(options.front());
        TerminalSession session(output_run(dir, 10, options));
        EXPECT_EQ(session.wait_exit(), 1);
        std::string name = options.front() == "--media" ? options[1] : options.front().substr(8);
        EXPECT_EQ(session.standard_output(), "ERROR: papel desconocido: " + name + "\n");
        EXPECT_EQ(session.terminal_output().find("\x1b[?1049h"), std::string::npos)
            << "the screen was taken";
        EXPECT_FALSE(fs::exists(dir.front()));
        EXPECT_FALSE(fs::exists(dir.path() / "x.pdf"));
    }
}

TEST(OutputE2E, FolderThatCannotTakeTheFileIsReportedBeforeTheSplash)
{
    TempDir dir;
    const std::string document = write_document(dir, 10);
    // Root may write anywhere, so the unwritable folders here are ones no
    // one can write: a folder that does not exist, a path under a regular
    // file, a folder given as the file's name, and sysfs, which takes no
    // new file from anyone.
    std::vector<std::string> targets{
        (dir.path() / "no-such-folder" / "x.pdf").string(),
        (fs::path(document) / "x.pdf").string(),
        dir.str(),
        (dir.path() / "folder" / "").string(),
    };
    if (fs::exists("/sys/kernel"))
        targets.push_back("/sys/x.pdf");
    fs::create_directory(dir.path() / "folder");
    // Without root, a folder without write permission too.
    const fs::path locked = dir.path() / "locked";
    fs::create_directory(locked);
    ::chmod(locked.c_str(), 0555);
    if (::geteuid() != 0)
        targets.push_back((locked / "x.pdf").string());

    for (const auto& target : targets) {
        SCOPED_TRACE(target);
        TerminalSession session(output_run(dir, 10, {"--output=" + target}));
        EXPECT_EQ(session.wait_exit(), 1);
        std::string message = session.standard_output();
        EXPECT_EQ(message.rfind("ERROR: no puedo escribir " + target + " (", 0), 0u) << message;
        EXPECT_EQ(session.terminal_output().find("\x1b[?1049h"), std::string::npos)
            << "the splash was shown";
    }
    EXPECT_EQ(folder_names(dir.path()),
              (std::vector<std::string>{"DOC.TXT", "folder", "locked"}));
    ::chmod(locked.c_str(), 0755);
}

// The file would take the place of the document, or be a page file that
// the run writes and then deletes: refused, and nothing is touched.
TEST(OutputE2E, DocumentOrPageFileAsTheFileIsRefusedBeforeTheSplash)
{
    TempDir dir;
    SessionOptions base = output_run(dir, 10, {});
    const std::string document = base.arguments.front();
    const std::string text = file_text(document);
    fs::create_directory(dir.path() / "sub");
    fs::create_hard_link(document, dir.path() / "enlace.txt");
    struct Case {
        std::vector<std::string> arguments;  // after the document
        std::string target, reason;
    };
    const std::vector<Case> cases{
        {{}, document, "es el documento"},
        {{}, "DOC.TXT", "es el documento"},
        {{}, "enlace.txt", "es el documento"},
        {{}, dir.front().string(), "es un archivo auxiliar"},
        {{}, "bifola.dwn", "es un archivo auxiliar"},
        {{"sub/"}, (dir.path() / "sub" / "." / "bifola.up").string(), "es un archivo auxiliar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        SessionOptions run = base;
        run.arguments.insert(run.arguments.end(), c.arguments.begin(), c.arguments.end());
        run.arguments.insert(run.arguments.begin(), {"-o", c.target});
        TerminalSession session(run);
        EXPECT_EQ(session.wait_exit(), 1);
        EXPECT_EQ(session.standard_output(),
                  "ERROR: no puedo escribir " + c.target + " (" + c.reason + ")\n");
        EXPECT_EQ(session.terminal_output().find("\x1b[?1049h"), std::string::npos)
            << "the splash was shown";
    }
    EXPECT_EQ(file_text(document), text);
    EXPECT_EQ(folder_names(dir.path()), (std::vector<std::string>{"DOC.TXT", "enlace.txt", "sub"}));
    EXPECT_TRUE(fs::is_empty(dir.path() / "sub"));
}

TEST(OutputE2E, MissingFontIsReportedBeforeTheSplash)
{
    TempDir dir;
    const fs::path config = dir.path() / "fonts.conf";
    write_file(config.string(), "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n");
    SessionOptions run = output_run(dir, 10, {"-o", (dir.path() / "x.pdf").string()});
    run.environment["FONTCONFIG_FILE"] = config.string();
    TerminalSession session(run);
    EXPECT_EQ(session.wait_exit(), 1);
    std::string message = session.standard_output();
    EXPECT_EQ(message.rfind("ERROR: ", 0), 0u) << message;
    EXPECT_NE(message.find("DejaVu Sans Mono"), std::string::npos) << message;
    EXPECT_EQ(session.terminal_output().find("\x1b[?1049h"), std::string::npos)
        << "the splash was shown";
    EXPECT_EQ(folder_names(dir.path()), (std::vector<std::string>{"DOC.TXT", "fonts.conf"}));
}

const std::string older_file = "%PDF-1.4 an older file\n";

TEST(OutputE2E, FailedWriteLeavesTheOlderFileUntouched)
{
    TempDir dir;
    const fs::path pdf = dir.path() / "hojas.pdf";
    write_file(pdf.string(), older_file);
    // A file size limit that the page files fit under and the PDF does not.
    SessionOptions run = output_run(dir, 150, {"-o", pdf.string()});
    run.arguments.insert(run.arguments.begin(), {"--fsize=3000", BIFOLA_BINARY});
    run.program = "/usr/bin/prlimit";
    TerminalSession session(run);
    EXPECT_EQ(run_through(session), 1);
    std::string message = session.standard_output();
    EXPECT_EQ(message.rfind("no puedo escribir " + pdf.string() + " (File too large)\n", 0), 0u)
        << message;
    EXPECT_NE(message.find("Listo jefe!\n"), std::string::npos) << message;
    EXPECT_EQ(file_text(pdf), older_file);
    EXPECT_EQ(folder_names(dir.path()), (std::vector<std::string>{"DOC.TXT", "hojas.pdf"}));
}

// Where the program stands in a file it has open for reading: the offset
// of its descriptor reading it, from /proc; -1 when it reads the file
// nowhere. The descriptor that holds the page file for the run is
// write-only, and left aside.
long read_offset(pid_t pid, const fs::path& file)
{
    const fs::path process = fs::path("/proc") / std::to_string(pid);
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(process / "fd", error)) {
        std::error_code ignored;
        if (fs::read_symlink(entry.path(), ignored) != file)
            continue;
        std::ifstream info(process / "fdinfo" / entry.path().filename());
        long position = -1;
        bool reads = false;
        for (std::string line; std::getline(info, line);) {
            if (line.starts_with("pos:"))
                position = std::stol(line.substr(4));
            else if (line.starts_with("flags:"))
                reads = (std::stol(line.substr(6), nullptr, 8) & O_ACCMODE) != O_WRONLY;
        }
        if (reads)
            return position;
    }
    return -1;
}

TEST(OutputE2E, InterruptedRunLeavesTheOlderFileUntouched)
{
    TempDir dir;
    const fs::path pdf = dir.path() / "hojas.pdf";
    write_file(pdf.string(), older_file);
    // Long enough to be caught while its pages are drawn.
    TerminalSession session(output_run(dir, 400000, {"-o", pdf.string()}));
    pass_splash_and_layout(session, step_timeout);
    // A temporary file beside the old one with pages in it shows the
    // drawing has begun.
    auto temporary_with_pages = [&]() -> std::optional<fs::path> {
        for (const auto& name : folder_names(dir.path())) {
            std::error_code error;
            if (name.starts_with(".hojas.pdf.") && fs::file_size(dir.path() / name, error) > 0 && !error)
                return dir.path() / name;
        }
        return std::nullopt;
    };
    ASSERT_TRUE(poll_until([&] { return temporary_with_pages().has_value(); }, step_timeout))
        << session.screen_text();
    const std::optional<fs::path> temporary = temporary_with_pages();

    // Held there, the program has pages left to draw, whatever the speed of
    // the machine: its front page file is not read to the end. The signal
    // comes while it is held, and is seen at the next page line.
    ASSERT_TRUE(session.pause());
    const fs::path front = fs::canonical(dir.front());
    const long offset = read_offset(session.pid(), front);
    EXPECT_GE(offset, 0) << "the front page file is not open";
    EXPECT_LT(offset, static_cast<long>(fs::file_size(front))) << "every page was drawn";
    EXPECT_TRUE(fs::exists(*temporary)) << "the file was committed";
    session.signal(SIGTERM);
    session.resume();
    EXPECT_EQ(session.wait_exit(std::chrono::duration_cast<std::chrono::milliseconds>(step_timeout)),
              128 + SIGTERM);
    EXPECT_EQ(file_text(pdf), older_file);
    EXPECT_EQ(folder_names(dir.path()), (std::vector<std::string>{"DOC.TXT", "hojas.pdf"}))
        << "the temporary file and the page files are gone";
}

}  // namespace
