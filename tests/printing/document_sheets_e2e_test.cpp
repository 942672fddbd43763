// --sheets on a PDF document in the real program (what each side's job
// holds, and the progress over the range, are in pdf_document_e2e_test.cpp,
// among the other documents): a range beyond the document names its
// number of sheets and ends the run before the printer is waited on;
// --output writes only those sheets, in sheet order, once, the print
// screen counting over them.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "document_session.h"
#include "print_session.h"
#include "support/cups_server.h"
#include "support/e2e_run.h"
#include "support/pdf_documents.h"
#include "support/pdf_words.h"
#include "support/run_fixture.h"
#include "support/screen_fixture.h"

namespace {

// ---- Beyond the document ----

struct BeyondCase {
    const char* name;
    int pages;
    std::vector<std::string> flags;
    const char* message;
};
void PrintTo(const BeyondCase& c, std::ostream* out) { *out << c.name; }

class DocumentSheetsBeyondE2E : public testing::TestWithParam<BeyondCase> {};

// The queue is stopped: a run that reached the printer wait would stay
// there, showing that the printer is not ready.
TEST_P(DocumentSheetsBeyondE2E, EndsTheRunAfterTheSplitNamingTheDocumentsSheets)
{
    const BeyondCase& c = GetParam();
    CupsServer server;
    server.disable();
    TempDir dir;
    const std::string document = write_pdf_document(dir.path(), numbered_pages(c.pages));
    TerminalSession session(document_run(dir, document, c.flags));
    pass_splash(session);
    ASSERT_EQ(session.wait_exit(step_timeout), 1) << session.screen_text();
    EXPECT_EQ(session.standard_output(), std::string(c.message) + "Listo jefe!\n");
    EXPECT_EQ(session.terminal_output().find("PRINTER NOT READY"), std::string::npos);
    EXPECT_EQ(session.terminal_output().find("I M P R I M I E N D O"), std::string::npos);
    EXPECT_EQ(folder_names(dir.path()), std::vector<std::string>{"informe.pdf"});
    EXPECT_TRUE(server.jobs().empty());
}

// Five pages are three sheets, four pages two, one page one.
INSTANTIATE_TEST_SUITE_P(
    Ranges, DocumentSheetsBeyondE2E,
    testing::Values(
        BeyondCase{"PartlyBeyond", 5, {"--pdf", "--sheets=3-4"},
                   "ERROR: el documento no tiene las hojas 3-4 (tiene 3 hojas)\n"},
        BeyondCase{"EvenPagesLastSheetHasItsBack", 4, {"--pdf", "--sheets=3"},
                   "ERROR: el documento no tiene la hoja 3 (tiene 2 hojas)\n"},
        BeyondCase{"OnePage", 1, {"--pdf", "--sheets=2"}, "ERROR: el documento no tiene la hoja 2 (tiene 1 hoja)\n"},
        BeyondCase{"ToAFile", 5, {"--sheets=4", "-o", "hojas.pdf"},
                   "ERROR: el documento no tiene la hoja 4 (tiene 3 hojas)\n"}),
    [](const testing::TestParamInfo<BeyondCase>& info) { return info.param.name; });

// ---- Into a file ----

struct FileCase {
    const char* name;
    std::vector<std::string> flags;
    Side pages;  // the file's, in order
    // The print screen at the end: the pages and sheets it counts, and the
    // side of the last page drawn.
    std::string pages_field, sheets_field;
    char last_side;
};
void PrintTo(const FileCase& c, std::ostream* out) { *out << c.name; }

class DocumentSheetsToAFileE2E : public testing::TestWithParam<FileCase> {};

// No printer is asked; the copies and the paper path are the printer's,
// not the file's.
TEST_P(DocumentSheetsToAFileE2E, HoldsThoseSheetsInSheetOrderOnce)
{
    const FileCase& c = GetParam();
    TempDir dir;
    const std::string document = write_pdf_document(dir.path(), seven_pages());
    const std::vector<PageSeen> pages = read_pages(document);
    const std::string output = (dir.path() / "hojas.pdf").string();
    std::vector<std::string> flags = {"--output", output};
    flags.insert(flags.end(), c.flags.begin(), c.flags.end());
    SessionOptions run = document_run(dir, document, flags);
    run.environment["CUPS_SERVER"] = (dir.path() / "no-print-server.sock").string();
    TerminalSession session(run);
    pass_splash(session);
    ASSERT_EQ(session.wait_exit(step_timeout), 0) << session.standard_output() << session.screen_text();
    EXPECT_EQ(session.standard_output(), "Listo jefe!\n");
    EXPECT_EQ(qpdf_check_problems(output), "");
    std::vector<PageSeen> written = read_pages(output);
    EXPECT_EQ(written, expected_side(pages, c.pages)) << describe(written);

    ScreenFixture end = print_screen(c.pages_field, c.sheets_field, c.last_side);
    put_text(end, 26, 12, std::string(30, '\xDB'), light_red);
    put_text(end, 47, 18, "0    ", light_red);
    put_text(end, 49, 19, "100.00", light_red);
    EXPECT_EQ(compare_screen(end, last_screen_showing(session, dir, "100.00", 49, 19)), "");
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, DocumentSheetsToAFileE2E,
    testing::Values(FileCase{"TwoToThree", {"--sheets=2-3"}, {3, 4, 5, 6}, "4", "2    ", '2'},
                    FileCase{"TwoToThreeWithCopiesAndThePaperPath",
                             {"--sheets=2-3", "-n", "3", "--reverse-backs", "--rotate-backs"},
                             {3, 4, 5, 6},
                             "4",
                             "2    ",
                             '2'},
                    FileCase{"ThreeToFour", {"--sheets=3-4", "--reverse-backs"}, {5, 6, 7}, "3", "2    ", '1'},
                    FileCase{"LastSheet", {"--sheets=4"}, {7}, "1", "1    ", '1'},
                    FileCase{"FirstSheet", {"--sheets=1"}, {1, 2}, "2", "1    ", '2'}),
    [](const testing::TestParamInfo<FileCase>& info) { return info.param.name; });

}  // namespace
