// A PostScript document (groff's, as `man -t` writes them) in the real
// program, printed to the print server's own IPP Everywhere printer behind
// a driverless queue: Ghostscript makes it a PDF, whose own pages go out
// as any PDF document's, the odd ones on the fronts and the even ones on
// the backs; each page's words those of the same page as ps2pdf makes it.
// The converted file is gone once the run is over. The same document down
// a pipe ("man -t tar | bifola -") prints the same pages, named "(entrada)".
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "document_session.h"
#include "print_session.h"
#include "support/driverless_stack.h"
#include "support/e2e_run.h"
#include "support/pdf_documents.h"
#include "support/postscript_documents.h"
#include "support/private_namespaces.h"

namespace {

constexpr int document_pages = 5;

struct PostScriptCase {
    const char* name;
    std::string file;  // informe.ps, or informe.eps for the same as a DOS EPS file
    std::vector<std::string> flags;
    Side fronts, backs;  // the document's pages by number from 1; -n: blank
    std::string copies;
    bool piped = false;  // "-": the document down standard input
};
void PrintTo(const PostScriptCase& c, std::ostream* out) { *out << c.name; }

// What each page of a side should read: the text of that page of ps2pdf's
// PDF, or nothing for a blank one.
std::vector<std::string> side_texts(const std::vector<PageSeen>& reference, const Side& side)
{
    return texts_of(expected_side(reference, side));
}

class PostScriptDocumentE2E : public testing::TestWithParam<PostScriptCase> {
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_PRIVATE_NAMESPACES();
        stack.emplace(IppPrinterOptions{.two_sided = true});
    }

    std::optional<DriverlessStack> stack;
};

TEST_P(PostScriptDocumentE2E, PrintsItsOwnPagesAsPs2pdfConvertsThem)
{
    const PostScriptCase& c = GetParam();
    auto& [server, printer, queue] = *stack;
    TempDir dir;
    TempDir reference_dir;
    const std::string document = (dir.path() / c.file).string();
    const std::string postscript = (reference_dir.path() / "informe.ps").string();
    write_postscript(postscript, document_pages);
    if (c.file == "informe.eps")
        write_dos_eps(document, document_pages);
    else
        std::filesystem::copy_file(postscript, document);
    const std::string reference_pdf = (reference_dir.path() / "informe.pdf").string();
    run_checked({"ps2pdf", postscript, reference_pdf});
    const std::vector<PageSeen> reference = read_pages(reference_pdf);
    ASSERT_EQ(reference.size(), static_cast<std::size_t>(document_pages));
    for (int page = 1; page <= document_pages; ++page)
        ASSERT_NE(reference[static_cast<std::size_t>(page - 1)].text.find("Pagina " + std::to_string(page)),
                  std::string::npos)
            << describe(reference);

    SessionOptions run = document_run(dir, c.piped ? "-" : document, c.flags);
    run.input_pipe = c.piped;
    TerminalSession session(run);
    if (c.piped)
        pipe_document(session, file_text(document));
    print_document(session, true);
    EXPECT_EQ(session.standard_output(), "Listo jefe!\n");
    EXPECT_EQ(folder_names(dir.path()), std::vector<std::string>{c.file}) << "the converted file stayed";
    const std::string title = c.piped ? "(entrada)" : c.file;

    ASSERT_TRUE(printer.wait_for_jobs(2, step_timeout)) << printer.log() << server.log();
    std::vector<PrinterJob> jobs = printer.jobs();
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(jobs[0].attribute("job-name"), title + " (faz 1)");
    EXPECT_EQ(jobs[1].attribute("job-name"), title + " (faz 2)");
    EXPECT_EQ(texts_of(read_pages(jobs[0].document)), side_texts(reference, c.fronts));
    EXPECT_EQ(texts_of(read_pages(jobs[1].document)), side_texts(reference, c.backs));
    for (const PrinterJob& job : jobs) {
        SCOPED_TRACE(job.attribute("job-name"));
        EXPECT_EQ(job.format, "application/pdf");
        EXPECT_EQ(job.attribute("copies"), c.copies);
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, PostScriptDocumentE2E,
                         testing::Values(PostScriptCase{"OddOnFrontsEvenOnBacks", "informe.ps", {}, {1, 3, 5}, {2, 4}, ""},
                                         PostScriptCase{"DosEpsFile", "informe.eps", {}, {1, 3, 5}, {2, 4}, ""},
                                         PostScriptCase{"CopiesOfARangeBacksReversed", "informe.ps",
                                                        {"-n", "3", "--sheets=2-3", "--reverse-backs"},
                                                        {3, 5},
                                                        {-5, 4},
                                                        "3"},
                                         PostScriptCase{"DownAPipe", "informe.ps", {}, {1, 3, 5}, {2, 4}, "", true}),
                         [](const testing::TestParamInfo<PostScriptCase>& info) { return info.param.name; });

}  // namespace
