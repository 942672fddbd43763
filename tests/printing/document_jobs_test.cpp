// The jobs a PDF document's sides make on a printer in memory: named after
// the document and the side, PDF, for the paper --media asks for (else the
// printer's own, named by none); refused before anything is sent when the
// printer takes text or lists no such paper, unless --pdf sends it anyway.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "pagination/split_pdf.h"
#include "print_checks.h"
#include "program/document_check.h"
#include "program/run_program.h"
#include "run/run_state.h"
#include "support/memory_printer.h"
#include "support/pdf_documents.h"
#include "support/run_fixture.h"

namespace {

const Paper a4{"iso_a4_210x297mm", 595.28, 841.89, 18, 36, 18, 36};

struct JobsCase {
    const char* name;
    std::function<void(MemoryPrinterState&)> printer;
    std::function<void(RunOptions&)> options;
    int status;
    std::string message;  // before "Listo jefe!"; PATH the document's
    std::vector<std::string> media;  // of each job, none when refused
};
void PrintTo(const JobsCase& c, std::ostream* out) { *out << c.name; }

class DocumentJobs : public PrinterRun, public testing::WithParamInterface<JobsCase> {};

TEST_P(DocumentJobs, AreTheSidesOfTheDocumentForTheirPaper)
{
    const JobsCase& c = GetParam();
    open_document(drawn_pdf(3), "informe.pdf");
    set_options(c.options);
    ASSERT_EQ(check_document(), "");
    split_pdf_document();
    printer->has_paper = true;
    printer->paper = a4;
    printer->takes_text = false;
    c.printer(*printer);

    EXPECT_EQ(run_stage(print_and_finish), c.status);
    std::string message = c.message;
    if (std::size_t at = message.find("PATH"); at != std::string::npos)
        message.replace(at, 4, run_options().document_path);
    EXPECT_EQ(out, message + "Listo jefe!\n");
    ASSERT_EQ(printer->jobs.size(), c.media.size());
    for (std::size_t at = 0; at < c.media.size(); ++at) {
        const PrintJob& job = printer->jobs[at];
        EXPECT_EQ(job.title, at == 0 ? "informe.pdf (faz 1)" : "informe.pdf (faz 2)");
        EXPECT_EQ(job.format, JobFormat::pdf);
        EXPECT_EQ(job.media, c.media[at]) << job.title;
        EXPECT_TRUE(job.finished) << job.title;
        EXPECT_EQ(job.bytes.rfind("%PDF-", 0), 0u) << job.title;
    }
}

auto no_change = [](auto&) {};

INSTANTIATE_TEST_SUITE_P(
    Printers, DocumentJobs,
    testing::Values(
        JobsCase{"PrinterOfPdf", no_change, no_change, 0, "", {"", ""}},
        JobsCase{"MediaAskedFor", no_change, [](RunOptions& o) { o.media_name = "A4"; }, 0, "",
                 {"iso_a4_210x297mm", "iso_a4_210x297mm"}},
        JobsCase{"MediaNotListed", [](MemoryPrinterState& p) { p.lists_media = false; },
                 [](RunOptions& o) { o.media_name = "A4"; }, 1, "ERROR: la impresora no tiene papel A4\n", {}},
        JobsCase{"PrinterOfText", [](MemoryPrinterState& p) { p.takes_text = true; }, no_change, 1,
                 "ERROR: la impresora memoria recibe solo texto: no puede imprimir el PDF PATH (--pdf se lo "
                 "envia igual)\n",
                 {}},
        JobsCase{"PrinterOfTextGivenPdf", [](MemoryPrinterState& p) { p.takes_text = true; },
                 [](RunOptions& o) { o.side_format = SideFormat::pdf; }, 0, "", {"", ""}}),
    [](const testing::TestParamInfo<JobsCase>& info) { return info.param.name; });

}  // namespace
