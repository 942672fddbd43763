// What the print-stage tests share: small readings of the video buffer, and
// a clean run printing to a printer in memory.
#pragma once

#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/screen_image.h"
#include "print_server/printer.h"
#include "run/program_exit.h"
#include "support/memory_printer.h"
#include "support/run_fixture.h"

// Code page 437 characters of length cells from (column, row).
inline std::string cells_text(const ScreenImage& screen, int column, int row, int length)
{
    std::string text;
    for (int c = column; c < column + length; ++c)
        text += static_cast<char>(image_cell(screen, c, row).character);
    return text;
}

// The 30 cells of the progress bar at (26, 12) as '#' (full) and '.'
// (shaded); anything else shows as itself.
inline std::string bar_cells(const ScreenImage& screen)
{
    std::string bar;
    for (int c = 26; c < 56; ++c) {
        unsigned char ch = image_cell(screen, c, 12).character;
        bar += ch == 0xDB ? '#' : ch == 0xB2 ? '.' : static_cast<char>(ch);
    }
    return bar;
}

inline std::string expected_bar(int full) { return std::string(full, '#') + std::string(30 - full, '.'); }

// Takes every key still queued, so no test leaves keys for the next.
inline void drain_keys()
{
    while (console_key_waiting())
        console_read_key();
}

// The jobs of a run that failed on its last side: each of PDF, every one
// before it finished, the last one cancelled and never finished, so a side
// short of its pages is not left to print.
inline void expect_last_side_cancelled(const std::vector<PrintJob>& jobs)
{
    for (std::size_t at = 0; at < jobs.size(); ++at) {
        const PrintJob& job = jobs[at];
        SCOPED_TRACE(job.title);
        EXPECT_EQ(job.format, JobFormat::pdf);
        const bool failed = at + 1 == jobs.size();
        EXPECT_EQ(job.finished, !failed);
        EXPECT_EQ(job.cancelled, failed) << "a side the printer failed is not left to print";
    }
}

// A clean run whose printer is in memory, with no keys left queued and a
// blank screen.
class PrinterRun : public RunFixture {
protected:
    void SetUp() override
    {
        RunFixture::SetUp();
        drain_keys();
        console_set_color(0x07);
        console_clear();
        printer = use_memory_printer();
    }
    void TearDown() override
    {
        drain_keys();
        printer_release();
        RunFixture::TearDown();
    }

    // Runs a print stage to its end, a key waiting for each of its prompts;
    // its exit status, with what it wrote in out.
    int run_stage(void (*stage)())
    {
        console_push_keys("abcd");
        testing::internal::CaptureStdout();
        int status = -1;
        try {
            stage();
        } catch (const ProgramExit& exit) {
            status = exit.status;
        } catch (const std::exception& error) {
            ADD_FAILURE() << error.what();
        }
        out = testing::internal::GetCapturedStdout();
        return status;
    }

    std::shared_ptr<MemoryPrinterState> printer;
    std::string out;
};
