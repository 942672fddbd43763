// Checks of the driverless printer the end-to-end tests print to, so that
// a fault in it cannot hide one of the program's: the IPP Everywhere
// printer behind a queue made with lpadmin -m everywhere keeps what `lp`
// asks of a job and the document it gets, printers side by side stay apart,
// the tests that need it are skipped with the reason where its namespaces
// cannot be made, and the raster reader finds the pages and the ink that
// are there.
#include <gtest/gtest.h>

#include <cups/raster.h>
#include <fcntl.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "files/unique_fd.h"
#include "pdf/pdf_sheets.h"
#include "support/started_process.h"
#include "support/cups_server.h"
#include "support/driverless_queue.h"
#include "support/driverless_stack.h"
#include "support/e2e_run.h"
#include "support/ipp_everywhere_printer.h"
#include "support/pdf_words.h"
#include "support/raster_document.h"
#include "support/run_fixture.h"

namespace {

using namespace std::chrono_literals;

// lp with the given options prints a one-page PDF to the queue. (The
// server's own text filter would draw text whose words pdftotext cannot
// read back.)
void lp(const CupsServer& server, const DriverlessQueue& queue, const TempDir& dir, std::vector<std::string> options)
{
    std::string pdf;
    PdfSheets sheets([&pdf](std::string_view bytes) { return pdf.append(bytes), true; }, Paper{}, 80, 72,
                     TextCoding::cp437);
    sheets.add_line("palabras del documento");
    sheets.end_page();
    ASSERT_TRUE(sheets.finish()) << sheets.error().reason;
    std::string path = (dir.path() / "nota.pdf").string();
    write_file(path, pdf);
    std::vector<std::string> command{"lp", "-h", server.socket_path(), "-d", queue.name()};
    command.insert(command.end(), options.begin(), options.end());
    command.push_back(path);
    CommandOutput result = run_command(command);
    ASSERT_EQ(result.status, 0) << result.out << server.log();
}

bool has_word(const std::vector<PdfPage>& pages, const std::string& text)
{
    for (const PdfPage& page : pages)
        for (const PdfWord& word : page.words)
            if (word.text == text)
                return true;
    return false;
}

TEST(DriverlessPrinter, KeepsTheAttributesLpSendsAndTheDocument)
{
    SKIP_WITHOUT_PRIVATE_NAMESPACES();
    DriverlessStack stack({.two_sided = true});
    auto& [server, printer, queue] = stack;
    TempDir dir;
    lp(server, queue, dir, {"-t", "nota", "-n", "2", "-o", "sides=two-sided-short-edge", "-o", "print-quality=3"});
    ASSERT_TRUE(printer.wait_for_jobs(1)) << printer.log() << server.log();

    std::vector<PrinterJob> jobs = printer.jobs();
    ASSERT_EQ(jobs.size(), 1u);
    const PrinterJob& job = jobs[0];
    EXPECT_EQ(job.id, 1);
    EXPECT_EQ(job.attribute("job-name"), "nota");
    EXPECT_EQ(job.attribute("copies"), "2");
    EXPECT_EQ(job.attribute("sides"), "two-sided-short-edge");
    EXPECT_EQ(job.attribute("print-quality"), "draft");
    // The printer's own defaults are not the job's.
    EXPECT_FALSE(job.attributes.contains("sides-default"));
    EXPECT_FALSE(job.attributes.contains("print-quality-default"));
    EXPECT_EQ(job.format, "application/pdf");
    ASSERT_EQ(printer.documents(), std::vector<std::string>{job.document});
    EXPECT_EQ(qpdf_check_problems(job.document), "");
    std::vector<PdfPage> pages = read_pdf_words(job.document);
    EXPECT_TRUE(has_word(pages, "palabras") && has_word(pages, "documento")) << job.document;
}

// Two printers, each with its own bus, avahi and port, behind two queues of
// one server: each gets its own queue's job and nothing else.
TEST(DriverlessPrinter, PrintersSideBySideGetOnlyTheirOwnJobs)
{
    SKIP_WITHOUT_PRIVATE_NAMESPACES();
    CupsServer server;
    IppEverywherePrinter first({.name = "primera"});
    IppEverywherePrinter second({.name = "segunda", .raster_only = true});
    ASSERT_NE(first.port(), second.port());
    DriverlessQueue first_queue(server, first, {}, "primera");
    DriverlessQueue second_queue(server, second, {}, "segunda");
    TempDir dir;
    lp(server, first_queue, dir, {"-t", "a la primera"});
    lp(server, second_queue, dir, {"-t", "a la segunda"});
    ASSERT_TRUE(first.wait_for_jobs(1)) << first.log();
    ASSERT_TRUE(second.wait_for_jobs(1)) << second.log();

    std::vector<PrinterJob> first_jobs = first.jobs(), second_jobs = second.jobs();
    ASSERT_EQ(first_jobs.size(), 1u);
    ASSERT_EQ(second_jobs.size(), 1u);
    EXPECT_EQ(first_jobs[0].attribute("job-name"), "a la primera");
    EXPECT_EQ(first_jobs[0].format, "application/pdf");
    EXPECT_EQ(second_jobs[0].attribute("job-name"), "a la segunda");
    EXPECT_EQ(second_jobs[0].format, "image/urf");
    RasterDocument raster = read_raster(second_jobs[0].document);
    EXPECT_EQ(raster.sync_word, "UNIR");
    ASSERT_EQ(raster.pages.size(), 1u);
    EXPECT_FALSE(raster.pages[0].blank);
}

// Where the private namespaces cannot be made (here the probe runs a
// program that fails in place of unshare), the tests that need them, a
// TEST's and a fixture's, are skipped with the reason, not failed.
TEST(DriverlessPrinter, TestsThatNeedItAreSkippedWithTheReasonWhereItsNamespacesCannotBeMade)
{
    TempDir dir;
    StartedProcess tests({std::filesystem::read_symlink("/proc/self/exe").string(),
                        "--gtest_filter=DriverlessPrinter.KeepsThe*:DriverlessTicketE2E.*"},
                       dir.str() + "/tests.out", {{"BIFOLA_TEST_UNSHARE", "false"}});
    ASSERT_EQ(tests.wait_exit(30s), 0) << tests.output();
    std::string output = tests.output();
    EXPECT_NE(output.find("[  SKIPPED ] 3 tests"), std::string::npos) << output;
    EXPECT_NE(output.find("a private network and mount namespace cannot be made here (they need root, and / or /run "
                          "a mount point): status 1\n"),
              std::string::npos)
        << output;
    EXPECT_EQ(output.find("[  FAILED  ]"), std::string::npos) << output;
}

// ---- The raster reader ----

struct RasterCase {
    const char* name;
    cups_cspace_t colour_space;
    unsigned bits;       // a pixel's, one colour
    unsigned char ink;   // a pixel's byte where the page is inked (8 bits)
    unsigned char paper; // and where it is not
    cups_mode_t mode = CUPS_RASTER_WRITE_PWG;  // or CUPS_RASTER_WRITE_APPLE
    const char* sync_word = "RaS2";            // "UNIR" for Apple raster
};
void PrintTo(const RasterCase& c, std::ostream* out) { *out << c.name; }

class RasterReader : public testing::TestWithParam<RasterCase> {};

// A page of 300 dpi with a box inked from pixel (x0, y0) up to (x1, y1).
struct InkBox {
    unsigned x0, y0, x1, y1;
};

void write_page(cups_raster_t* raster, const RasterCase& c, const std::vector<InkBox>& boxes)
{
    cups_page_header2_t header{};
    header.HWResolution[0] = header.HWResolution[1] = 300;
    header.PageSize[0] = 612;
    header.PageSize[1] = 792;
    header.cupsWidth = 2550;
    header.cupsHeight = 3300;
    header.cupsBitsPerColor = c.bits;
    header.cupsBitsPerPixel = c.bits;
    header.cupsBytesPerLine = (header.cupsWidth * c.bits + 7) / 8;
    header.cupsColorOrder = CUPS_ORDER_CHUNKED;
    header.cupsColorSpace = c.colour_space;
    header.cupsNumColors = 1;
    ASSERT_TRUE(cupsRasterWriteHeader2(raster, &header));
    std::vector<unsigned char> line(header.cupsBytesPerLine);
    for (unsigned y = 0; y < header.cupsHeight; ++y) {
        std::fill(line.begin(), line.end(), c.bits == 1 ? 0x00 : c.paper);
        for (const InkBox& box : boxes)
            for (unsigned x = box.x0; y >= box.y0 && y < box.y1 && x < box.x1; ++x) {
                if (c.bits == 1)
                    line[x / 8] |= static_cast<unsigned char>(0x80 >> (x % 8));
                else
                    line[x] = c.ink;
            }
        ASSERT_EQ(cupsRasterWritePixels(raster, line.data(), header.cupsBytesPerLine), header.cupsBytesPerLine);
    }
}

// Three pages: two boxes, nothing, one pixel in the last line's corner.
TEST_P(RasterReader, FindsEveryPageAndTheBoxAroundItsInk)
{
    const RasterCase& c = GetParam();
    TempDir dir;
    std::string path = (dir.path() / "pages.raster").string();
    {
        UniqueFd file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
        ASSERT_TRUE(file.valid());
        std::unique_ptr<cups_raster_t, void (*)(cups_raster_t*)> raster(
            cupsRasterOpen(file.get(), c.mode), cupsRasterClose);
        ASSERT_TRUE(raster);
        write_page(raster.get(), c, {{150, 300, 600, 330}, {450, 3000, 1200, 3003}});
        write_page(raster.get(), c, {});
        write_page(raster.get(), c, {{2549, 3299, 2550, 3300}});
    }
    RasterDocument document = read_raster(path);
    EXPECT_EQ(document.sync_word, c.sync_word);
    ASSERT_EQ(document.pages.size(), 3u);
    const RasterPage& boxes = document.pages[0];
    EXPECT_EQ(boxes.width, 2550u);
    EXPECT_EQ(boxes.height, 3300u);
    EXPECT_EQ(boxes.x_resolution, 300u);
    EXPECT_EQ(boxes.page_width, 612u);
    EXPECT_EQ(boxes.page_length, 792u);
    EXPECT_FALSE(boxes.blank);
    // Pixels of 300 dpi are 0.24 points.
    EXPECT_DOUBLE_EQ(boxes.ink_left, 150 * 0.24);
    EXPECT_DOUBLE_EQ(boxes.ink_top, 300 * 0.24);
    EXPECT_DOUBLE_EQ(boxes.ink_right, 1200 * 0.24);
    EXPECT_DOUBLE_EQ(boxes.ink_bottom, 3003 * 0.24);
    EXPECT_TRUE(document.pages[1].blank);
    const RasterPage& corner = document.pages[2];
    EXPECT_FALSE(corner.blank);
    EXPECT_DOUBLE_EQ(corner.ink_left, 2549 * 0.24);
    EXPECT_DOUBLE_EQ(corner.ink_top, 3299 * 0.24);
    EXPECT_DOUBLE_EQ(corner.ink_right, 612);
    EXPECT_DOUBLE_EQ(corner.ink_bottom, 792);
}

// PWG raster's grey of 8 bits (sgray_8) and black of 1 bit (black_1), the
// two kinds the printer takes, and Apple raster's grey of 8 bits (W8), what
// the print server sends it; a light grey pixel is no ink.
INSTANTIATE_TEST_SUITE_P(Kinds, RasterReader,
                         testing::Values(RasterCase{"Grey", CUPS_CSPACE_SW, 8, 0x30, 0xFF},
                                         RasterCase{"GreyOnLightGrey", CUPS_CSPACE_SW, 8, 0x00, 0xC0},
                                         RasterCase{"Black", CUPS_CSPACE_K, 1, 0, 0},
                                         RasterCase{"AppleGrey", CUPS_CSPACE_SW, 8, 0x30, 0xFF,
                                                    CUPS_RASTER_WRITE_APPLE, "UNIR"}),
                         [](const testing::TestParamInfo<RasterCase>& info) { return info.param.name; });

}  // namespace
