// A printer that takes PDF and fails during a side, in memory: the print
// stage stops at the page the printer refused, reports the printer's
// reason (or, when cairo cannot draw the pages, that they could not be
// drawn), leaves no job to print, deletes the page files and ends with
// status 1.
#include <cairo/cairo.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

#include "pagination/split_document.h"
#include "print_checks.h"
#include "program/run_program.h"
#include "run/run_state.h"
#include "support/memory_printer.h"
#include "support/run_fixture.h"

namespace {
bool surface_fails = false;  // cairo_surface_status() says cairo ran out of memory
}

// Every PDF surface's status as cairo gives it, unless the test has it fail.
extern "C" cairo_status_t cairo_surface_status(cairo_surface_t* surface)
{
    using Status = cairo_status_t (*)(cairo_surface_t*);
    static auto real_status = reinterpret_cast<Status>(::dlsym(RTLD_NEXT, "cairo_surface_status"));
    return surface_fails ? CAIRO_STATUS_NO_MEMORY : real_status(surface);
}

namespace {

// 400 lines: four fronts of 72 lines (288), three backs (216).
constexpr std::int64_t front_lines = 288;
constexpr std::int64_t all_lines = 504;

const Paper letter{"na_letter_8.5x11in", 612, 792, 18, 36, 18, 36};

struct PdfFault {
    const char* name;
    void (*arrange)(MemoryPrinterState&);
    const char* message;  // before "Listo jefe!"
    std::size_t jobs;     // opened; the last one failed
    // lines_printed once the run has ended: from, to
    std::int64_t lines_from, lines_to;
};
void PrintTo(const PdfFault& c, std::ostream* out) { *out << c.name; }

class PdfSideFaults : public PrinterRun, public testing::WithParamInterface<PdfFault> {
protected:
    void TearDown() override
    {
        surface_fails = false;
        PrinterRun::TearDown();
    }
};

TEST_P(PdfSideFaults, EndTheRunWithTheReasonAndNoJobLeft)
{
    const PdfFault& c = GetParam();
    printer->takes_text = false;
    printer->has_paper = true;
    printer->paper = letter;
    c.arrange(*printer);
    open_document(numbered_lines(400));
    split_document();
    ASSERT_EQ(counters.lines_written, all_lines);

    EXPECT_EQ(run_stage(print_and_finish), 1);
    EXPECT_EQ(out, std::string(c.message) + "Listo jefe!\n");
    EXPECT_TRUE(run_failed);
    EXPECT_GE(counters.lines_printed, c.lines_from);
    EXPECT_LE(counters.lines_printed, c.lines_to) << "the side went on after the fault";
    EXPECT_FALSE(file_exists(path("bifola.up")));
    EXPECT_FALSE(file_exists(path("bifola.dwn")));

    printer_release();  // as the program does on its way out
    ASSERT_EQ(printer->jobs.size(), c.jobs);
    expect_last_side_cancelled(printer->jobs);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, PdfSideFaults,
    testing::Values(
        // A page goes out in about 700 bytes: the front side's first page
        // goes out, then a write is refused. The side stops there, and the
        // back side is never started.
        PdfFault{"FrontSideRefusedMidway", [](MemoryPrinterState& p) { p.fail_after_bytes = 1000; },
                 "error de impresora: printer on fire\n", 1, 72, front_lines - 72},
        PdfFault{"BackSideRefusedMidway",
                 [](MemoryPrinterState& p) {
                     p.on_finish = [&p](const PrintJob&) { p.fail_after_bytes = 1000; };
                 },
                 "error de impresora: printer on fire\n", 2, front_lines + 72, all_lines - 72},
        // Every page of the front side is drawn and sent; the end of the
        // document, written as it is completed, is refused.
        PdfFault{"EndOfTheDocumentRefused",
                 [](MemoryPrinterState& p) {
                     p.write_fails = [](std::string_view bytes) { return bytes.find("startxref") != bytes.npos; };
                 },
                 "error de impresora: printer on fire\n", 1, front_lines, front_lines},
        // Cairo fails as the front side is completed: the pages could not
        // be drawn, and what was sent of them does not print.
        PdfFault{"CairoFailsToDrawThePages", [](MemoryPrinterState&) { surface_fails = true; },
                 "error al dibujar las paginas: cairo no pudo dibujar las hojas: out of memory\n", 1, front_lines,
                 front_lines}),
    [](const testing::TestParamInfo<PdfFault>& info) { return info.param.name; });

}  // namespace
