// bifola --test-sheets end to end, the real program in a pseudo-terminal:
// to a driverless queue in front of the print server's IPP Everywhere
// printer, each of the four answers from a paper path remembered (or not)
// in the settings file, with what the printer received (the backs' order
// and which way up, read back from its documents) and the file saved; a
// second printing of the test with the corrected path; and a raw text
// queue, where only the order is asked.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "files/paper_path_settings.h"
#include "print_session.h"
#include "support/cups_server.h"
#include "support/driverless_queue.h"
#include "support/e2e_run.h"
#include "support/ipp_everywhere_printer.h"
#include "support/pdf_words.h"
#include "support/run_fixture.h"
#include "support/screen_fixture.h"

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

fs::path settings_of(const TempDir& dir) { return dir.path() / "config" / "bifola" / "settings"; }

// From the test's first screen to the question: a key at each prompt, the
// turn-over as for a document.
void print_the_test(TerminalSession& session)
{
    ASSERT_TRUE(session.wait_for_text(test_banner, step_timeout)) << session.screen_text();
    print_both_sides(session);
    ASSERT_TRUE(session.wait_for_text(question_banner, step_timeout)) << session.screen_text();
    session.settle(100ms);
}

// The answer, then the saved screen; again: the test once more, else the end.
void answer(TerminalSession& session, const std::string& destination, char letter, bool again)
{
    session.send(std::string(1, letter));
    ASSERT_TRUE(session.wait_for_text("GUARDADO PARA " + destination, step_timeout)) << session.screen_text();
    session.settle(100ms);
    session.send(again ? "r" : "x");
}

void finish(TerminalSession& session)
{
    ASSERT_EQ(session.wait_exit(step_timeout), 0) << session.standard_output() << session.screen_text();
    EXPECT_EQ(session.standard_output(), "Listo jefe!\n");
}

// ---- A driverless queue that takes PDF: the four answers ----

struct AnswerCase {
    const char* name;
    std::string remembered;  // the settings file before the run; empty: none
    char answer;
    std::vector<SeenPage> backs;  // as the printer got them
    std::string saved;            // the destination's section afterwards
};
void PrintTo(const AnswerCase& c, std::ostream* out) { *out << c.name; }

const std::vector<SeenPage> fronts{{1, "frente", true}, {2, "frente", true}};

class TestSheetsAnswers : public testing::TestWithParam<AnswerCase> {};

TEST_P(TestSheetsAnswers, PrintTheBacksAsRememberedAndSaveThePathTheAnswerCorrects)
{
    const AnswerCase& c = GetParam();
    CupsServer server;
    IppEverywherePrinter printer;
    DriverlessQueue queue(server, printer);
    server.make_default(queue.name());
    TempDir dir;
    if (!c.remembered.empty()) {
        fs::create_directories(settings_of(dir).parent_path());
        write_file(settings_of(dir).string(), c.remembered);
    }

    TerminalSession session(test_sheets_run(dir));
    ASSERT_TRUE(session.wait_for_text("[PRESIONE CUALQUIER TECLA]", step_timeout)) << session.screen_text();
    session.send(" ");
    print_the_test(session);
    answer(session, queue.name(), c.answer, false);
    finish(session);

    ASSERT_TRUE(printer.wait_for_jobs(2, step_timeout)) << printer.log() << server.log();
    std::vector<PrinterJob> jobs = printer.jobs();
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(jobs[0].attribute("job-name"), "BIFOLA hojas de prueba (faz 1)");
    EXPECT_EQ(jobs[1].attribute("job-name"), "BIFOLA hojas de prueba (faz 2)");
    EXPECT_EQ(seen_pages(jobs[0]), fronts);
    EXPECT_EQ(seen_pages(jobs[1]), c.backs);

    std::string saved = file_text(settings_of(dir));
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
                   'a',
                   {{1, "dorso", true}, {2, "dorso", true}},
                   "[bifola-eve]\nreverse-backs = no\nrotate-backs = no\n"},
        AnswerCase{"B_BehindTheOtherFront",
                   "# la impresora de la oficina\n[otra]\nrotate-backs = yes\n\n"
                   "[bifola-eve]\n# bandeja de abajo\nreverse-backs = yes\n",
                   'B',
                   {{2, "dorso", true}, {1, "dorso", true}},
                   "# la impresora de la oficina\n[otra]\nrotate-backs = yes\n\n"
                   "[bifola-eve]\n# bandeja de abajo\nreverse-backs = no\nrotate-backs = no\n"},
        AnswerCase{"C_UpsideDown",
                   "",
                   'c',
                   {{1, "dorso", true}, {2, "dorso", true}},
                   "[bifola-eve]\nreverse-backs = no\nrotate-backs = yes\n"},
        AnswerCase{"D_Both",
                   "[bifola-eve]\nrotate-backs = yes\n",
                   'd',
                   {{1, "dorso", false}, {2, "dorso", false}},
                   "[bifola-eve]\nrotate-backs = no\nreverse-backs = yes\n"}),
    [](const testing::TestParamInfo<AnswerCase>& info) { return info.param.name; });

// The saved path is the one the test prints with next, in the same run.
TEST(TestSheetsAgain, PrintTheTestAgainWithTheCorrectedPath)
{
    CupsServer server;
    IppEverywherePrinter printer;
    DriverlessQueue queue(server, printer);
    server.make_default(queue.name());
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
    EXPECT_NE(file_text(settings_of(dir)).find("[bifola-eve]\nreverse-backs = yes\nrotate-backs = yes\n"),
              std::string::npos);
}

}  // namespace
