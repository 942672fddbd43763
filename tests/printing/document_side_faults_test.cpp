// A PDF document's sides to a printer in memory that takes PDF: the
// progress counts pages as each block of a side's PDF goes out, and a side
// whose PDF could not go out whole (the printer refused a block, or qpdf
// could not read the document any further) is never left to print: its
// job is cancelled, the run says why and ends with status 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

#include "pagination/split_pdf.h"
#include "print_checks.h"
#include "program/document_check.h"
#include "program/run_program.h"
#include "run/page_files.h"
#include "run/run_state.h"
#include "support/memory_printer.h"
#include "support/pdf_documents.h"
#include "support/pdf_words.h"
#include "support/read_faults.h"
#include "support/run_fixture.h"

namespace {

// 300 pages of about 3 KB: each side's PDF goes out in several blocks.
constexpr int document_pages = 300;
constexpr std::int64_t front_pages = 150;

class DocumentSides : public PrinterRun {
protected:
    // The document read and split as the run does, to a printer of PDF.
    void prepare()
    {
        open_document(drawn_pdf(document_pages), "informe.pdf");
        ASSERT_EQ(check_document(), "");
        split_pdf_document();
        ASSERT_EQ(page_index.fronts.size() + page_index.backs.size(), document_pages);
        ASSERT_EQ(page_index.fronts.size(), front_pages);
        printer->takes_text = false;
    }
};

// Each write the printer takes comes after the pages it completes are
// counted, never before: the count climbs with the bytes.
TEST_F(DocumentSides, ProgressCountsPagesAsTheirBytesGoOut)
{
    prepare();
    std::vector<std::int64_t> counted;  // document_pages_printed at each write
    printer->on_write = [&](const PrintJob&) { counted.push_back(counters.document_pages_printed); };
    ASSERT_EQ(run_stage(print_and_finish), 0) << out;
    printer_release();
    ASSERT_EQ(printer->jobs.size(), 2u);
    EXPECT_TRUE(printer->jobs[0].finished && printer->jobs[1].finished);
    EXPECT_EQ(counters.document_pages_printed, document_pages);
    ASSERT_GE(counted.size(), 4u) << "a side's PDF in one write";
    EXPECT_TRUE(std::is_sorted(counted.begin(), counted.end()));
    // Not all at once: some of the fronts are counted while the fronts
    // are still going out.
    EXPECT_GT(std::count_if(counted.begin(), counted.end(),
                            [](std::int64_t n) { return n > 0 && n < front_pages; }),
              0);
}

struct DocumentFault {
    const char* name;
    void (*arrange)(MemoryPrinterState&, const std::string& document);
    const char* message;  // before "Listo jefe!"
    std::size_t jobs;     // opened; the last one failed
    // document_pages_printed once the run has ended: from, to
    std::int64_t pages_from, pages_to;
    bool sent_short = true;  // the failed side's bytes hold no whole PDF
};
void PrintTo(const DocumentFault& c, std::ostream* out) { *out << c.name; }

class DocumentSideFaults : public DocumentSides, public testing::WithParamInterface<DocumentFault> {};

TEST_P(DocumentSideFaults, CancelTheSideAndEndTheRunWithTheReason)
{
    const DocumentFault& c = GetParam();
    prepare();
    c.arrange(*printer, run_options().document_path);
    EXPECT_EQ(run_stage(print_and_finish), 1);
    EXPECT_EQ(out, std::string(c.message) + "Listo jefe!\n");
    EXPECT_GE(counters.document_pages_printed, c.pages_from);
    EXPECT_LE(counters.document_pages_printed, c.pages_to) << "pages counted that did not go out";

    printer_release();  // as the program does on its way out
    ASSERT_EQ(printer->jobs.size(), c.jobs);
    expect_last_side_cancelled(printer->jobs);
    if (c.sent_short) {
        EXPECT_TRUE(pdf_in_job(printer->jobs.back().bytes).empty()) << "the side's PDF went out whole";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, DocumentSideFaults,
    testing::Values(
        DocumentFault{"FrontSideRefusedMidway",
                      [](MemoryPrinterState& p, const std::string&) { p.fail_after_bytes = 70000; },
                      "error de impresora: printer on fire\n", 1, 1, front_pages - 1},
        DocumentFault{"BackSideRefusedMidway",
                      [](MemoryPrinterState& p, const std::string&) {
                          p.on_finish = [&p](const PrintJob&) { p.fail_after_bytes = 70000; };
                      },
                      "error de impresora: printer on fire\n", 2, front_pages + 1, document_pages - 1},
        DocumentFault{"EndOfTheFrontsRefused",
                      [](MemoryPrinterState& p, const std::string&) {
                          p.write_fails = [](std::string_view bytes) { return bytes.find("%%EOF") != bytes.npos; };
                      },
                      "error de impresora: printer on fire\n", 1, 0, front_pages - 1},
        // The document can no longer be read once it has been opened (as
        // a disk that fails would have it): qpdf copies nothing in place of
        // what it cannot read, to the end of the side, which is cancelled.
        DocumentFault{"DocumentUnreadableWhileCopying",
                      [](MemoryPrinterState&, const std::string& document) { make_unreadable(document); },
                      "error al copiar las paginas de informe.pdf: no se pudo leer el documento (read 128 bytes)\n",
                      1, 0, front_pages, false}),
    [](const testing::TestParamInfo<DocumentFault>& info) { return info.param.name; });

}  // namespace

namespace {

// A side's job opens with its first bytes: a copy that fails before it has
// any leaves no job on the printer, not even a cancelled one.
TEST_F(DocumentSides, CopyFailingBeforeItsFirstBytesOpensNoJob)
{
    prepare();
    pdf_document.close();  // gone, as qpdf could no longer hold it
    EXPECT_EQ(run_stage(print_and_finish), 1);
    EXPECT_EQ(out, "error al copiar las paginas de informe.pdf: no hay documento\nListo jefe!\n");
    printer_release();
    EXPECT_TRUE(printer->jobs.empty()) << printer->jobs.size() << " jobs opened";
}

}  // namespace
