/*
 * Turns the run's counters into the bar, the sheets still to come and the percentage on the print
 * image. start_print_counts sets the totals, clears the counts and picks the unit of progress, so
 * it has to run before a job is sent through progress_screen. The observer then adds to the
 * counters as output goes out and redraws from them.
 */
#include "printing/print_progress.h"

#include <cstdint>

#include "console/console.h"
#include "printing/print_screen.h"
#include "printing/progress_bar.h"
#include "run/run_state.h"

float percent_done = 0.0f;

namespace {

ProgressBy progress_by = ProgressBy::lines;  // of the print started last

}  // namespace

void start_print_counts(const SheetPlan& sheets)
{
    const PlanTotals totals = plan_totals(sheets, !run_options().output_path.empty());
    counters.lines_to_print = totals.lines;
    counters.document_pages_to_print = totals.document_pages;
    counters.sheets_to_print = totals.sheets;
    counters.sides_to_print = totals.sides;
    counters.lines_printed = 0;
    counters.document_pages_printed = 0;
    counters.sides_printed = 0;
    counters.sheets_remaining = 0;
    // The booklet test comes first, so a booklet made from a PDF document goes by sides, not by
    // document pages.
    progress_by = sheets.asked.booklet                          ? ProgressBy::sides
                  : sheets.asked.document == DocumentKind::pdf ? ProgressBy::document_pages
                                                               : ProgressBy::lines;
}

void show_print_progress(ProgressBy by)
{
    // Single precision throughout, from the exact counters.
    std::int64_t done = counters.lines_printed, total = counters.lines_to_print;
    if (by == ProgressBy::document_pages) {
        done = counters.document_pages_printed;
        total = counters.document_pages_to_print;
    } else if (by == ProgressBy::sides) {
        done = counters.sides_printed;
        total = counters.sides_to_print;
    }
    float printed = static_cast<float>(done);
    float written = static_cast<float>(total);
    float sheets = static_cast<float>(counters.sheets_to_print);
    // A total of zero would divide by zero; with nothing to print the progress counts as complete.
    if (written > 0.0f) {
        // With 5 sheets and 100 of 400 lines sent, 5 - 1.25 leaves 3.75, shown as 3, and the
        // percentage is 25.00.
        float remaining = sheets - sheets * printed / written;
        counters.sheets_remaining = static_cast<std::int32_t>(remaining);  // truncated toward zero
        percent_done = printed / written * 100.0f;
    } else {
        counters.sheets_remaining = 0;
        percent_done = 100.0f;
    }

    console_set_color(print_field_colour);
    draw_progress_bar(total, done, bar_width, bar_column, bar_row);
    console_set_color(print_field_colour);
    console_goto(sheets_remaining_column, sheets_remaining_row);
    // Padded to five cells, so that 9 written over 10 leaves no stray digit.
    console_print("%-5d", static_cast<int>(counters.sheets_remaining));
    console_goto(percent_done_column, percent_done_row);
    console_print("%.2f", static_cast<double>(percent_done));
}

void show_page_side(bool front)
{
    console_goto(side_column, side_row);
    console_print(front ? "1" : "2");
}

namespace {

class ProgressScreen final : public SendProgress {
public:
    void page_starts(bool on_back) override { show_page_side(!on_back); }
    void line_out() override
    {
        // Counted before the redraw, so that the figures include this line.
        ++counters.lines_printed;
        show_print_progress(progress_by);
    }
    void document_page_out(bool on_back) override
    {
        show_page_side(!on_back);
        // Only counted here; the bar and the figures follow at the next side_out.
        ++counters.document_pages_printed;
    }
    void side_out() override
    {
        ++counters.sides_printed;
        show_print_progress(progress_by);
    }
};

}  // namespace

SendProgress& progress_screen()
{
    // Built at the first call and kept until the program ends, so the reference stays good for
    // every job.
    static ProgressScreen screen;
    return screen;
}
