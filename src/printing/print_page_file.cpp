#include "printing/print_page_file.h"

#include <string>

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
    float printed = static_cast<float>(lines_printed);
    float written = static_cast<float>(lines_written);
    float sheets = static_cast<float>(sheet_count);
    if (written > 0.0f) {
        float remaining = sheets - sheets * printed / written;
        sheets_remaining = static_cast<std::int32_t>(remaining);  // truncated toward zero
        percent_done = printed / written * 100.0f;
    } else {
        sheets_remaining = 0;
        percent_done = 100.0f;
    }

    console_set_color(print_field_colour);
    draw_progress_bar(lines_written, lines_printed, bar_width, bar_column, bar_row);
    console_set_color(print_field_colour);
    console_goto(sheets_remaining_column, sheets_remaining_row);
    console_print("%-5d", static_cast<int>(sheets_remaining));
    console_goto(percent_done_column, percent_done_row);
    console_print("%.2f", static_cast<double>(percent_done));
}

PageFileResult print_page_file(DosTextReader& page_file)
{
    static std::string line;  // reused for every line of the run
    while (read_page_line(page_file, line)) {
        if (!printer_stream_write(line))
            printer_failed();
        ++lines_printed;
        show_print_progress();
        if (lines_printed >= lines_written)
            return PageFileResult::all_printed;
    }
    return PageFileResult::file_ended;
}
