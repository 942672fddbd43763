// --output of the sample document in the real program, read back with
// pdftotext -bbox: every word lies inside what a printer can print, the
// default destination's paper and printable area when there is one (the
// Generic PDF Printer's 18 pt left and right, 36 pt top and bottom), else
// the system's paper with the 18 pt that printers commonly report on every
// edge; a booklet's landscape sheets the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "support/cups_server.h"
#include "support/e2e_run.h"
#include "support/pdf_words.h"
#include "support/terminal_session.h"

namespace {

namespace fs = std::filesystem;

constexpr double tolerance = 0.05;  // points

enum class Destination { none, raw_queue, driver_queue };

struct AreaCase {
    const char* name;
    Destination destination;
    std::vector<std::string> options;
    double width, length;  // each page of the file, in points
    double side, end;      // kept clear left and right, top and bottom
    bool booklet;          // pages placed in halves: the text starts inside the area
};
void PrintTo(const AreaCase& c, std::ostream* out) { *out << c.name; }

constexpr double a4_width = 595.28, a4_length = 841.89;

const std::vector<AreaCase> cases{
    {"NoDestination", Destination::none, {}, a4_width, a4_length, 18, 18, false},
    {"NoDestinationMediaLetter", Destination::none, {"--media=Letter"}, 612, 792, 18, 18, false},
    {"NoDestinationBooklet", Destination::none, {"--booklet"}, a4_length, a4_width, 18, 18, true},
    // A raw queue names no paper: as with no destination.
    {"RawQueue", Destination::raw_queue, {}, a4_width, a4_length, 18, 18, false},
    // The driver's default paper is Letter, whatever the system's.
    {"DriverQueue", Destination::driver_queue, {}, 612, 792, 18, 36, false},
    // Its A4 is the PPD's, 595 x 842 to the point.
    {"DriverQueueMediaA4", Destination::driver_queue, {"--media=A4"}, 595, 842, 18, 36, false},
    // Letter turned landscape: its 36 pt now left and right.
    {"DriverQueueBooklet", Destination::driver_queue, {"--booklet"}, 792, 612, 36, 18, true},
};

class OutputPrintableArea : public testing::TestWithParam<AreaCase> {};

TEST_P(OutputPrintableArea, EveryWordOfTheSampleIsInside)
{
    const AreaCase& c = GetParam();
    std::optional<CupsServer> server;
    if (c.destination != Destination::none) {
        server.emplace();
        server->make_default(c.destination == Destination::raw_queue ? server->raw_queue()
                                                                     : server->driver_queue());
    }
    TempDir dir;
    const fs::path pdf = dir.path() / "hojas.pdf";
    SessionOptions run;
    run.arguments = {std::string(BIFOLA_TEST_DATA) + "/../samples/carta.txt", "--output=" + pdf.string()};
    run.arguments.insert(run.arguments.end(), c.options.begin(), c.options.end());
    run.environment["TMPDIR"] = dir.str();
    run.environment["PAPERSIZE"] = "a4";
    if (!server)
        run.environment["CUPS_SERVER"] = (dir.path() / "no-print-server.sock").string();
    run.working_directory = dir.str();
    TerminalSession session(run);
    pass_splash_and_layout(session, step_timeout);
    ASSERT_EQ(session.wait_exit(step_timeout), 0) << session.standard_output() << session.screen_text();

    std::vector<PdfPage> pages = read_pdf_words(pdf.string());
    // 164 lines of 66 a page: 3 pages, on 2 sheets one a side or 1 folded.
    ASSERT_EQ(pages.size(), c.booklet ? 2u : 3u);
    double leftmost = c.width;
    for (std::size_t at = 0; at < pages.size(); ++at) {
        SCOPED_TRACE("page " + std::to_string(at + 1));
        const PdfPage& page = pages[at];
        EXPECT_NEAR(page.width, c.width, 0.01);
        EXPECT_NEAR(page.height, c.length, 0.01);
        EXPECT_FALSE(page.words.empty());
        for (const PdfWord& word : page.words) {
            EXPECT_GE(word.x_min, c.side - tolerance) << word.text;
            EXPECT_LE(word.x_max, c.width - c.side + tolerance) << word.text;
            EXPECT_GE(word.y_min, c.end - tolerance) << word.text;
            EXPECT_LE(word.y_max, c.length - c.end + tolerance) << word.text;
            if (at % 2 == 0)
                leftmost = std::min(leftmost, word.x_min);
        }
    }
    // A front's text starts at the left margin of 0: on the area's edge,
    // the grid filling the area and no more kept clear than the printer
    // needs.
    if (!c.booklet) {
        EXPECT_NEAR(leftmost, c.side, tolerance);
    }
}

INSTANTIATE_TEST_SUITE_P(Sample, OutputPrintableArea, testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
