// Documents down a pipe ("bifola -") printed by the real program on a
// private print server, the pipe written by the test in pieces, the last
// after a pause: a text makes the very page files that the same text makes
// from a file, and the raw queue gets them; a PDF's sides hold its own
// pages, as from a file. The jobs and the layout form name the document
// "(entrada)"; no copy of the input is left, after ESC at the printer wait
// (which keeps the page files) as after the finish.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "document_session.h"
#include "print_session.h"
#include "support/cups_server.h"
#include "support/e2e_run.h"
#include "support/pdf_documents.h"
#include "support/pdf_words.h"
#include "support/run_fixture.h"

namespace {

namespace fs = std::filesystem;

SessionOptions piped_run(const TempDir& dir, const std::vector<std::string>& flags)
{
    SessionOptions options = document_run(dir, "-", flags);
    options.input_pipe = true;
    return options;
}

// What the server received of a piped run's two sides, their jobs titled
// as the input is named.
std::vector<std::string> sides_of_the_input(CupsServer& server)
{
    EXPECT_TRUE(server.wait_for_jobs(2, step_timeout)) << server.log();
    std::vector<std::string> titles;
    for (const ServerJob& job : server.jobs())
        titles.push_back(job.title);
    EXPECT_EQ(titles, (std::vector<std::string>{"(entrada) (faz 1)", "(entrada) (faz 2)"}));
    return server.received();
}

struct PageFiles {
    std::string front, back;
};

// The page files a run leaves when it is ended by ESC at the printer wait
// (the queue stopped): of a file, or piped with bytes.
PageFiles page_files_of(SessionOptions options, const TempDir& dir, const std::string* piped)
{
    TerminalSession session(options);
    if (piped)
        pipe_document(session, *piped);
    pass_splash_and_layout(session, step_timeout);
    EXPECT_TRUE(wait_for_message(session, not_ready)) << session.screen_text();
    session.send(escape);
    EXPECT_EQ(session.wait_exit(step_timeout), 0) << session.standard_output();
    EXPECT_EQ(session.standard_output(), "ESCAPE\n");
    EXPECT_EQ(input_copies(dir.path()), std::vector<std::string>{}) << "ESC left the copy of the input";
    return {file_text(dir.front()), file_text(dir.back())};
}

TEST(StandardInputPrintE2E, TextFromAPipeMakesThePageFilesOfTheSameFileAndPrintsThem)
{
    CupsServer server;  // its default is the raw queue
    const std::string text = numbered_lines(300) + "\xB0\xB1 caf\xE9\r\nfin sin salto";

    server.disable();
    TempDir from_file;
    write_file((from_file.path() / "DOC.TXT").string(), text);
    PageFiles expected = page_files_of(document_run(from_file, (from_file.path() / "DOC.TXT").string(), {}),
                                       from_file, nullptr);
    ASSERT_EQ(count_lines(expected.front), 3 * 72);
    ASSERT_EQ(count_lines(expected.back), 2 * 72);
    TempDir piped;
    PageFiles made = page_files_of(piped_run(piped, {}), piped, &text);
    EXPECT_TRUE(made.front == expected.front) << "fronts: " << made.front.size() << " bytes, "
                                              << expected.front.size() << " from the file";
    EXPECT_TRUE(made.back == expected.back) << "backs: " << made.back.size() << " bytes, "
                                            << expected.back.size() << " from the file";
    server.enable();

    TempDir dir;
    TerminalSession session(piped_run(dir, {}));
    pipe_document(session, text);
    ASSERT_TRUE(session.wait_for_text("[PRESIONE CUALQUIER TECLA]", step_timeout)) << session.standard_output();
    session.send(" ");
    ASSERT_TRUE(session.wait_for_text("Ancho de pagina", step_timeout)) << session.screen_text();
    EXPECT_TRUE(session.wait_for_text_at("(entrada)   ", 12, 8, step_timeout)) << session.screen_text();
    session.send("E");
    print_both_sides(session);
    ASSERT_EQ(session.wait_exit(step_timeout), 0) << session.standard_output() << session.screen_text();
    EXPECT_EQ(session.standard_output(), "Listo jefe!\n");
    EXPECT_EQ(folder_names(dir.path()), std::vector<std::string>{}) << "a file of the run was left";

    const std::vector<std::string> received = sides_of_the_input(server);
    ASSERT_EQ(received.size(), 2u);
    EXPECT_TRUE(received[0] == printed_form(expected.front)) << "front side: " << received[0].size() << " bytes";
    EXPECT_TRUE(received[1] == printed_form(expected.back)) << "back side: " << received[1].size() << " bytes";
}

TEST(StandardInputPrintE2E, PdfFromAPipePrintsItsOwnPagesOddOnTheFronts)
{
    CupsServer server;
    TempDir source;
    const std::string document = write_pdf_document(source.path(), mixed_pages());
    const std::vector<PageSeen> pages = read_pages(document);
    ASSERT_EQ(pages.size(), 5u);

    TempDir dir;
    TerminalSession session(piped_run(dir, {"--pdf"}));
    pipe_document(session, file_text(document));
    print_document(session, true);
    EXPECT_EQ(session.standard_output(), "Listo jefe!\n");
    EXPECT_EQ(folder_names(dir.path()), std::vector<std::string>{}) << "a file of the run was left";

    const std::vector<std::string> received = sides_of_the_input(server);
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(read_pages(side_file(received[0], source, "fronts.pdf")), expected_side(pages, {1, 3, 5}));
    EXPECT_EQ(read_pages(side_file(received[1], source, "backs.pdf")), expected_side(pages, {2, 4}));
}

}  // namespace
