// One page of the document, laid out by the page layout, into a page file.
#include "console/console.h"
#include "layout/page_layout.h"
#include "pagination/page_files.h"
#include "pagination/split_document.h"
#include "run/run_state.h"

namespace {

enum class LineEnd { full, line_feed, form_feed, end_of_file };

const ByteSet line_breaks{'\n', '\f'};

void blank_lines(DosTextWriter& file, int count)
{
    if (count <= 0)
        return;
    file.newlines(static_cast<std::size_t>(count));
    lines_written += count;
}

// Copies up to columns characters of the document, stopping at a line
// feed (used up), a form feed or the end of the document.
LineEnd copy_text(DosTextWriter& file, int columns)
{
    auto remaining = static_cast<std::size_t>(columns > 0 ? columns : 0);
    while (remaining > 0) {
        std::string_view run = document.take_run(remaining, line_breaks);
        if (!run.empty()) {
            file.write_text(run);
            remaining -= run.size();
            if (remaining == 0)
                break;
        }
        // A line break, a byte reading handles, or the end of the block.
        int c = document.get();
        if (c == dos_eof) {
            end_of_document = true;
            return LineEnd::end_of_file;
        }
        if (c == '\f')
            return LineEnd::form_feed;
        if (c == '\n')
            return LineEnd::line_feed;
        file.put(static_cast<char>(c));
        --remaining;
    }
    return LineEnd::full;
}

void write_page(DosTextWriter& file, int margin)
{
    const int text_lines = page_layout.text_end_line - page_layout.top_margin;
    const int text_columns = page_layout.text_end_column - page_layout.left_margin;
    const int bottom_margin = page_layout.page_length - page_layout.text_end_line;

    blank_lines(file, page_layout.top_margin);
    for (int j = 0; j < text_lines; ++j) {
        if (margin > 0)
            file.repeat(' ', static_cast<std::size_t>(margin));
        if (copy_text(file, text_columns) == LineEnd::form_feed) {
            blank_lines(file, text_lines - j);
            break;
        }
        file.newline();
        ++lines_written;
    }
    blank_lines(file, bottom_margin);

    show_lines_written();
}

}  // namespace

void show_lines_written()
{
    // The count as a whole number ("%.0f" of the count gives the same digits).
    console_goto(42, 7);
    console_print("%lld", static_cast<long long>(lines_written));
}

void write_front_page() { write_page(front_page_file, page_layout.left_margin); }

void write_back_page()
{
    write_page(back_page_file, page_layout.page_width - page_layout.text_end_column);
}
