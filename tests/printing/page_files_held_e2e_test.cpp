// Two runs of the real program at once, on a private print server: a run
// holds its page files while it lives, so a second run that would use the
// same ones is refused before its splash and writes nothing, and the first
// prints its own document whole. Runs with page files of their own both
// print; the page files of a run that was killed are taken over.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "print_session.h"
#include "support/cups_server.h"
#include "support/e2e_run.h"
#include "support/pdf_documents.h"
#include "support/run_fixture.h"
#include "support/terminal_session.h"

namespace {

namespace fs = std::filesystem;

// Another document than write_document()'s numbered lines.
std::string write_other_document(const TempDir& dir)
{
    const std::string path = (dir.path() / "OTRO.TXT").string();
    write_file(path, repeat("otra cosa\n", 100));
    return path;
}

// A run's page files as they stand.
struct PageFiles {
    std::string front;
    std::string back;
    bool operator==(const PageFiles&) const = default;
};
PageFiles page_files(const fs::path& prefix)
{
    return {file_text(prefix.string() + "bifola.up"), file_text(prefix.string() + "bifola.dwn")};
}

// The run from its splash to the printer's prompt, the page files made.
void to_the_prompt(TerminalSession& session)
{
    pass_splash_and_layout(session, step_timeout);
    ASSERT_TRUE(wait_for_message(session, prompt)) << session.standard_output() << session.screen_text();
}

// Both sides printed, and the run's end as it should be.
void print_to_the_end(TerminalSession& session)
{
    print_both_sides(session);
    ASSERT_EQ(session.wait_exit(step_timeout), 0) << session.standard_output() << session.screen_text();
    EXPECT_EQ(session.standard_output(), "Listo jefe!\n");
}

// What the printer got, job by job, from the page files of runs in turn.
std::vector<std::string> printed(const std::vector<PageFiles>& runs)
{
    std::vector<std::string> jobs;
    for (const PageFiles& run : runs) {
        jobs.push_back(printed_form(run.front));
        jobs.push_back(printed_form(run.back));
    }
    return jobs;
}

std::string busy_message(const std::string& prefix, const std::string& hint)
{
    return "ERROR: otra ejecucion de bifola que sigue en marcha tiene " + prefix + "bifola.up y " + prefix +
           "bifola.dwn\n" + hint + "\n";
}
const std::string dir_hint = "Use otra carpeta para los archivos de paginas: bifola DOCUMENTO DIR/";
const std::string tmpdir_hint = "Use otra carpeta temporal: TMPDIR=CARPETA bifola --test-sheets";

// The second run: with no DIR, as the first; with the same DIR as the
// first; to a file; the test sheets.
enum class Second { no_dir, same_dir, output, test_sheets };
struct SecondCase {
    const char* name;
    Second second;
};
void PrintTo(const SecondCase& c, std::ostream* out) { *out << c.name; }

class SecondRunE2E : public testing::TestWithParam<SecondCase> {};

TEST_P(SecondRunE2E, IsRefusedBeforeItsSplashAndTheFirstPrintsItsOwnDocument)
{
    const Second second = GetParam().second;
    const bool dir_given = second == Second::same_dir;
    CupsServer server;
    TempDir pages;          // the page files' folder: TMPDIR, or DIR for both
    TempDir first_folder;   // each run's document, and its TMPDIR when DIR is given
    TempDir second_folder;
    const std::string prefix = pages.str() + "/";

    SessionOptions first_run = run_options(first_folder, 150);
    first_run.environment["TMPDIR"] = dir_given ? first_folder.str() : pages.str();
    if (dir_given)
        first_run.arguments.push_back(prefix);
    TerminalSession first(first_run);
    to_the_prompt(first);
    const PageFiles own = page_files(prefix);
    ASSERT_NE(own.back.find("linea 132"), std::string::npos) << "not the first run's document";

    SessionOptions second_run;
    second_run.working_directory = second_folder.str();
    second_run.environment["TMPDIR"] = dir_given ? second_folder.str() : pages.str();
    const fs::path pdf = second_folder.path() / "hojas.pdf";
    if (second == Second::test_sheets)
        second_run.arguments = {"--test-sheets"};
    else
        second_run.arguments = {write_other_document(second_folder)};
    if (second == Second::output)
        second_run.arguments.insert(second_run.arguments.begin(), {"-o", pdf.string()});
    if (dir_given)
        second_run.arguments.push_back(prefix);
    {
        TerminalSession refused(second_run);
        expect_refused_before_splash(refused,
                                     busy_message(prefix, second == Second::test_sheets ? tmpdir_hint : dir_hint));
    }
    EXPECT_TRUE(page_files(prefix) == own) << "the second run wrote over the first's page files";
    EXPECT_EQ(folder_names(pages.path()), (std::vector<std::string>{"bifola.dwn", "bifola.up"}));
    EXPECT_FALSE(fs::exists(pdf));
    EXPECT_TRUE(server.jobs().empty());

    print_to_the_end(first);
    ASSERT_TRUE(server.wait_for_jobs(2, step_timeout)) << server.log();
    EXPECT_TRUE(server.received() == printed({own})) << "the first run printed another document";
    EXPECT_TRUE(folder_names(pages.path()).empty());
}

INSTANTIATE_TEST_SUITE_P(Runs, SecondRunE2E,
                         testing::Values(SecondCase{"NoDir", Second::no_dir},
                                         SecondCase{"SameDir", Second::same_dir},
                                         SecondCase{"ToAFile", Second::output},
                                         SecondCase{"TestSheets", Second::test_sheets}),
                         [](const testing::TestParamInfo<SecondCase>& info) { return info.param.name; });

TEST(TwoRunsE2E, WithAnotherDirBothPrintTheirOwn)
{
    CupsServer server;
    TempDir first_folder;
    TempDir second_folder;
    TempDir other_pages;
    TerminalSession first(run_options(first_folder, 150));
    to_the_prompt(first);

    SessionOptions second_run = document_run(first_folder, write_other_document(second_folder), {});
    second_run.arguments.push_back(other_pages.str() + "/");
    TerminalSession second(second_run);
    to_the_prompt(second);
    const PageFiles first_pages = page_files(first_folder.str() + "/");
    const PageFiles second_pages = page_files(other_pages.str() + "/");
    ASSERT_NE(second_pages.front.find("otra cosa"), std::string::npos);

    print_to_the_end(first);
    print_to_the_end(second);
    ASSERT_TRUE(server.wait_for_jobs(4, step_timeout)) << server.log();
    EXPECT_TRUE(server.received() == printed({first_pages, second_pages}));
}

// A run killed at the printer wait leaves its page files, and no one
// holds them: the next run takes them over and prints its own document.
TEST(TwoRunsE2E, PageFilesOfAKilledRunAreTakenOver)
{
    CupsServer server;
    TempDir dir;
    TempDir second_folder;
    PageFiles stale;
    {
        TerminalSession killed(run_options(dir, 150));
        to_the_prompt(killed);
        stale = page_files(dir.str() + "/");
        killed.signal(SIGKILL);
        ASSERT_EQ(killed.wait_exit(step_timeout), 128 + SIGKILL);
    }
    ASSERT_TRUE(page_files(dir.str() + "/") == stale) << "the killed run's page files are gone";

    TerminalSession next(document_run(dir, write_other_document(second_folder), {}));
    to_the_prompt(next);
    const PageFiles own = page_files(dir.str() + "/");
    EXPECT_NE(own.front.find("otra cosa"), std::string::npos);
    print_to_the_end(next);
    ASSERT_TRUE(server.wait_for_jobs(2, step_timeout)) << server.log();
    EXPECT_TRUE(server.received() == printed({own}));
    EXPECT_EQ(folder_names(dir.path()), std::vector<std::string>{"DOC.TXT"});
}

// The page files are held, so made, before the splash; a run that the
// user leaves before its split takes its empty ones away with it, and
// leaves an old run's as they stood.
TEST(TwoRunsE2E, RunLeftAtTheLayoutTakesItsEmptyPageFilesAway)
{
    for (bool old_files : {false, true}) {
        TempDir dir;
        if (old_files) {
            write_file(dir.front().string(), "old fronts");
            write_file(dir.back().string(), "old backs");
        }
        TerminalSession session(run_options(dir, 150));
        ASSERT_TRUE(session.wait_for_text("[PRESIONE CUALQUIER TECLA]", step_timeout)) << session.screen_text();
        EXPECT_EQ(folder_names(dir.path()), (std::vector<std::string>{"DOC.TXT", "bifola.dwn", "bifola.up"}));
        session.send(" ");
        ASSERT_TRUE(session.wait_for_text("Ancho de pagina", step_timeout)) << session.screen_text();
        session.send("q");
        ASSERT_EQ(session.wait_exit(step_timeout), 0);
        EXPECT_EQ(session.standard_output(), "EXITING BIFOLA\n");
        if (old_files) {
            EXPECT_TRUE(page_files(dir.str() + "/") == (PageFiles{"old fronts", "old backs"}));
        } else {
            EXPECT_EQ(folder_names(dir.path()), std::vector<std::string>{"DOC.TXT"});
        }
    }
}

// A PDF document's pages are copied from it: its run makes no page files,
// and goes on beside a run that holds them.
TEST(TwoRunsE2E, PdfDocumentRunNeedsNoPageFiles)
{
    CupsServer server;
    TempDir dir;
    TempDir second_folder;
    TerminalSession first(run_options(dir, 150));
    to_the_prompt(first);
    const PageFiles own = page_files(dir.str() + "/");

    const fs::path pdf = second_folder.path() / "hojas.pdf";
    TerminalSession second(document_run(dir, write_pdf_document(second_folder.path(), numbered_pages(2)),
                                        {"-o", pdf.string()}));
    pass_splash(second);
    ASSERT_EQ(second.wait_exit(step_timeout), 0) << second.standard_output() << second.screen_text();
    EXPECT_EQ(read_pages(pdf.string()).size(), 2u);
    EXPECT_TRUE(page_files(dir.str() + "/") == own);

    print_to_the_end(first);
    ASSERT_TRUE(server.wait_for_jobs(2, step_timeout)) << server.log();
    EXPECT_TRUE(server.received() == printed({own}));
}

}  // namespace
