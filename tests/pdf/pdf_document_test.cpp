// A PDF document read with qpdf and new PDFs of its pages, read back with
// poppler: how reading goes for a sound, a locked, a broken, an empty and
// a repaired document; the pages copied in the order asked, a page again,
// blank pages of a page's size and turn (and a turned one), quarter turns
// on top of a page's own; a sink that stops taking bytes; a document that
// can no longer be read while its pages are copied; the progress qpdf reports.
#include <gtest/gtest.h>
#include <fcntl.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "pdf/pdf_document.h"
#include "support/e2e_run.h"
#include "support/pdf_documents.h"
#include "support/pdf_words.h"
#include "support/read_faults.h"
#include "support/run_fixture.h"

namespace {

PdfOpenResult open_file(PdfDocument& document, const std::string& path)
{
    return document.open(UniqueFd(::open(path.c_str(), O_RDONLY | O_CLOEXEC)), path);
}

// Letter; A4 across; A5; Letter turned a quarter by its /Rotate.
std::vector<PageSpec> four_pages()
{
    return {{"pagina 1", "Letter"}, {"pagina 2", "A4", true}, {"pagina 3", "A5"}, {"pagina 4", "Letter", false, 90}};
}

class PdfDocumentTest : public testing::Test {
protected:
    void SetUp() override
    {
        source_ = (dir_.path() / "fuente.pdf").string();
        make_pdf(source_, four_pages());
        pages_ = read_pages(source_);
        ASSERT_EQ(pages_.size(), 4u);
    }

    // Writes the copies into a file; the pages read back from it.
    std::vector<PageSeen> written(PdfDocument& document, const std::vector<PdfPageCopy>& copies)
    {
        std::string path = (dir_.path() / "copia.pdf").string();
        std::string bytes;
        EXPECT_EQ(document.write_pages(copies, [&](std::string_view b) { bytes.append(b); return true; }),
                  PdfWriteResult::written)
            << document.reason();
        write_file(path, bytes);
        EXPECT_EQ(qpdf_check_problems(path), "");
        return read_pages(path);
    }

    PageSeen page(int number) const { return pages_.at(static_cast<std::size_t>(number)); }
    PageSeen blank(int number) const
    {
        PageSeen seen = page(number);
        seen.text.clear();
        return seen;
    }
    PageSeen turned(int number, int rotate) const
    {
        PageSeen seen = page(number);
        seen.rotate = rotate;
        return seen;
    }

    TempDir dir_;
    std::string source_;
    std::vector<PageSeen> pages_;
};

// ---- Reading ----

struct OpenCase {
    const char* name;
    // Makes the document at path from the sound one.
    std::function<void(const std::string& sound, const std::string& path)> make;
    PdfOpenResult result;
    std::string reason;
    int pages;
    std::vector<std::string> warnings;
};
void PrintTo(const OpenCase& c, std::ostream* out) { *out << c.name; }

class Reading : public PdfDocumentTest, public testing::WithParamInterface<OpenCase> {};

TEST_P(Reading, SaysHowItWentInQpdfsWords)
{
    const OpenCase& c = GetParam();
    std::string path = (dir_.path() / "documento.pdf").string();
    c.make(source_, path);
    PdfDocument document;
    EXPECT_EQ(open_file(document, path), c.result) << document.reason();
    EXPECT_EQ(document.reason(), c.reason);
    EXPECT_EQ(document.is_open(), c.result == PdfOpenResult::opened);
    EXPECT_EQ(document.page_count(), c.pages);
    EXPECT_EQ(document.take_warnings(), c.warnings);
    EXPECT_TRUE(document.take_warnings().empty()) << "warnings are taken once";
}

const std::vector<std::string> rebuilt_table = {"file is damaged", "xref not found",
                                                "Attempting to reconstruct cross-reference table"};

INSTANTIATE_TEST_SUITE_P(
    Documents, Reading,
    testing::Values(
        OpenCase{"Sound", [](const std::string& sound, const std::string& path) { run_checked({"cp", sound, path}); },
                 PdfOpenResult::opened, "", 4, {}},
        // Locked against changes only: anyone may open and print it.
        OpenCase{"OwnerPasswordOnly",
                 [](const std::string& sound, const std::string& path) {
                     run_checked({"qpdf", "--encrypt", "", "duenio", "256", "--", sound, path});
                 },
                 PdfOpenResult::opened, "", 4, {}},
        OpenCase{"UserPassword",
                 [](const std::string& sound, const std::string& path) {
                     run_checked({"qpdf", "--encrypt", "usuario", "duenio", "256", "--", sound, path});
                 },
                 PdfOpenResult::needs_password, "invalid password", 0, {}},
        OpenCase{"BeyondRepair",
                 [](const std::string&, const std::string& path) { write_file(path, "%PDF-1.4\nbasura\n"); },
                 PdfOpenResult::unreadable, "unable to find trailer dictionary while recovering damaged file", 0, {}},
        OpenCase{"NoPage", [](const std::string&, const std::string& path) { run_checked({"qpdf", "--empty", path}); },
                 PdfOpenResult::no_pages, "", 0, {}},
        OpenCase{"LostCrossReferenceTable",
                 [](const std::string& sound, const std::string& path) {
                     std::string bytes = file_text(sound);
                     write_file(path, bytes.substr(0, bytes.rfind("startxref")) + "startxref\n999999\n%%EOF\n");
                 },
                 PdfOpenResult::opened, "", 4, rebuilt_table}),
    [](const testing::TestParamInfo<OpenCase>& info) { return info.param.name; });

// ---- Copying ----

TEST_F(PdfDocumentTest, CopiesThePagesInTheOrderAskedEachAsItIs)
{
    PdfDocument document;
    ASSERT_EQ(open_file(document, source_), PdfOpenResult::opened);
    EXPECT_EQ(written(document, {{3}, {1}, {2}}), (std::vector<PageSeen>{page(3), page(1), page(2)}));
    // The same document gives another selection afterwards.
    EXPECT_EQ(written(document, {{0}, {2}}), (std::vector<PageSeen>{page(0), page(2)}));
}

// A page that comes again (copies of a sheet) is a page object of its own:
// the document stays sound, and a turn of one copy leaves the other.
TEST_F(PdfDocumentTest, PageAgainIsAPageOfItsOwn)
{
    PdfDocument document;
    ASSERT_EQ(open_file(document, source_), PdfOpenResult::opened);
    EXPECT_EQ(written(document, {{1}, {1, false, 2}, {1}}),
              (std::vector<PageSeen>{page(1), turned(1, 180), page(1)}));
}

// A blank page takes the size and turn of the page it stands for.
TEST_F(PdfDocumentTest, BlankPageHasTheSizeAndTurnOfItsPage)
{
    PdfDocument document;
    ASSERT_EQ(open_file(document, source_), PdfOpenResult::opened);
    EXPECT_EQ(written(document, {{1, true}, {2, true}, {3, true}, {0}}),
              (std::vector<PageSeen>{blank(1), blank(2), blank(3), page(0)}));
}

// A blank page in place of a turned back is turned as the backs are: its
// quarter turns add to its page's own /Rotate.
TEST_F(PdfDocumentTest, TurnedBlankPageAddsItsTurnToItsPages)
{
    PdfDocument document;
    ASSERT_EQ(open_file(document, source_), PdfOpenResult::opened);
    PageSeen blank_turned = blank(3);
    blank_turned.rotate = 270;
    PageSeen blank_upside_down = blank(2);
    blank_upside_down.rotate = 180;
    EXPECT_EQ(written(document, {{3, true, 2}, {2, true, 2}, {1}}),
              (std::vector<PageSeen>{blank_turned, blank_upside_down, page(1)}));
}

// Quarter turns clockwise on top of the page's own /Rotate, as a multiple
// of 90 from 0 to 270.
TEST_F(PdfDocumentTest, QuarterTurnsAddToThePagesOwnTurn)
{
    PdfDocument document;
    ASSERT_EQ(open_file(document, source_), PdfOpenResult::opened);
    EXPECT_EQ(written(document, {{0, false, 1}, {0, false, 2}, {3, false, 2}, {3, false, 3}, {3, false, 4}}),
              (std::vector<PageSeen>{turned(0, 90), turned(0, 180), turned(3, 270), turned(3, 0), turned(3, 90)}));
}

// A sink that stops taking bytes stops the writing: what it got holds no
// end of a PDF, and the document can still be copied.
TEST_F(PdfDocumentTest, SinkThatRefusesStopsTheWriting)
{
    PdfDocument document;
    ASSERT_EQ(open_file(document, source_), PdfOpenResult::opened);
    std::string got;
    int calls = 0;
    auto refusing = [&](std::string_view bytes) {
        if (++calls > 1)
            return false;
        got.append(bytes);
        return true;
    };
    // A page many times over: more than one block of bytes.
    std::vector<PdfPageCopy> copies(2000, PdfPageCopy{0});
    EXPECT_EQ(document.write_pages(copies, refusing), PdfWriteResult::refused);
    EXPECT_GT(calls, 1);
    EXPECT_EQ(got.find("%%EOF"), std::string::npos);
    EXPECT_EQ(written(document, {{0}}), std::vector<PageSeen>{page(0)});
}

// A copy during which the document can no longer be read fails with the
// read error, and what qpdf repaired in that copy is not said: after a read
// error its repairs are no repairs of the document (qpdf 12 rebuilds the
// cross-reference table from what it cannot read, and says so hundreds of
// times). What it repaired to open the document still is.
TEST_F(PdfDocumentTest, CopyThatCannotReadTheDocumentFailsWithTheReadErrorAndKeepsTheOpeningsRepairs)
{
    // Big enough that copying it reads the file past what was read to
    // open it.
    constexpr int pages = 100;
    std::string bytes = drawn_pdf(pages);
    write_file(source_, bytes.substr(0, bytes.rfind("startxref")) + "startxref\n999999\n%%EOF\n");
    PdfDocument document;
    ASSERT_EQ(open_file(document, source_), PdfOpenResult::opened);
    make_unreadable(source_);
    std::vector<PdfPageCopy> copies;
    for (int number = 0; number < pages; ++number)
        copies.push_back({number});
    EXPECT_EQ(document.write_pages(copies, [](std::string_view) { return true; }), PdfWriteResult::unreadable);
    EXPECT_FALSE(document.reason().empty());
    EXPECT_EQ(document.take_warnings(), rebuilt_table);
}

TEST_F(PdfDocumentTest, ProgressClimbsToOneHundred)
{
    PdfDocument document;
    ASSERT_EQ(open_file(document, source_), PdfOpenResult::opened);
    std::vector<int> reported;
    std::vector<PdfPageCopy> copies(200, PdfPageCopy{2});
    EXPECT_EQ(document.write_pages(copies, [](std::string_view) { return true; },
                                   [&](int percent) { reported.push_back(percent); }),
              PdfWriteResult::written);
    ASSERT_GT(reported.size(), 10u);
    EXPECT_TRUE(std::is_sorted(reported.begin(), reported.end()));
    EXPECT_EQ(reported.back(), 100);
}

}  // namespace
