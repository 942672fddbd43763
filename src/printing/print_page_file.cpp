#include "printing/print_page_file.h"

#include <cstdint>
#include <string>
#include <vector>

#include "console/console.h"
#include "printer/printer.h"
#include "printing/print_failure.h"
#include "printing/print_screen.h"
#include "printing/progress_bar.h"
#include "run/run_state.h"

float percent_done = 0.0f;

namespace {

constexpr ByteSet line_end{'\n'};

}  // namespace

bool read_page_line(DosTextReader& page_file, std::string& line)
{
    line.clear();
    for (;;) {
        std::string_view run = page_file.take_run(std::string::npos, line_end);
        if (!run.empty()) {
            line.append(run);
            continue;
        }
        int c = page_file.get();
        if (c == dos_eof)
            return !line.empty();
        line.push_back(static_cast<char>(c));
        if (c == '\n')
            return true;
    }
}

void show_print_progress()
{
    // Single precision throughout, from the exact counters.
    float printed = static_cast<float>(counters.lines_printed);
    float written = static_cast<float>(counters.lines_to_print);
    float sheets = static_cast<float>(counters.sheet_count);
    if (written > 0.0f) {
        float remaining = sheets - sheets * printed / written;
        counters.sheets_remaining = static_cast<std::int32_t>(remaining);  // truncated toward zero
        percent_done = printed / written * 100.0f;
    } else {
        counters.sheets_remaining = 0;
        percent_done = 100.0f;
    }

    console_set_color(print_field_colour);
    draw_progress_bar(counters.lines_to_print, counters.lines_printed, bar_width, bar_column, bar_row);
    console_set_color(print_field_colour);
    console_goto(sheets_remaining_column, sheets_remaining_row);
    console_print("%-5d", static_cast<int>(counters.sheets_remaining));
    console_goto(percent_done_column, percent_done_row);
    console_print("%.2f", static_cast<double>(percent_done));
}

namespace {

// Sends up to count lines (every line left when count is negative), ending
// a page after each page_lines of them and after the last.
PageFileResult send_lines(DosTextReader& page_file, SideOutput& side, int page_lines, std::int64_t count)
{
    static std::string line;  // reused for every line of the run
    PageFileResult result = PageFileResult::file_ended;
    int row = 0;
    for (std::int64_t sent = 0; sent != count && read_page_line(page_file, line); ++sent) {
        side.add_line(line);
        ++counters.lines_printed;
        show_print_progress();
        if (++row == page_lines) {
            side.end_page();
            row = 0;
        }
        if (counters.lines_printed >= counters.lines_to_print) {
            result = PageFileResult::all_printed;
            break;
        }
    }
    if (row > 0)
        side.end_page();
    return result;
}

}  // namespace

PageFileResult print_page_file(DosTextReader& page_file, SideOutput& side, int page_lines)
{
    return send_lines(page_file, side, page_lines, -1);
}

PageFileResult print_page_file_reversed(DosTextReader& page_file, SideOutput& side, int page_lines)
{
    // Where each page starts: one offset a page is all that is kept.
    std::vector<std::int64_t> page_starts;
    std::int64_t lines = 0;
    static std::string line;
    for (std::int64_t start = page_file.offset(); read_page_line(page_file, line);
         start = page_file.offset(), ++lines) {
        if (lines % page_lines == 0)
            page_starts.push_back(start);
    }
    if (page_file.failed())
        return PageFileResult::file_ended;

    if (counters.lines_to_print - lines > lines)
        side.blank_page(page_lines);
    PageFileResult result = PageFileResult::file_ended;
    for (auto start = page_starts.rbegin(); start != page_starts.rend(); ++start) {
        if (!page_file.seek(*start))
            return PageFileResult::file_ended;
        result = send_lines(page_file, side, page_lines, page_lines);
    }
    return result;
}
