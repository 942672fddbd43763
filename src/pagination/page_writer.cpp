// One page of the document, laid out by the page layout, into a page file.
#include "pagination/page_writer.h"

#include <algorithm>
#include <charconv>

#include "console/console.h"
#include "run/page_layout.h"
#include "pagination/page_header.h"
#include "pagination/split_screen.h"
#include "run/page_files.h"
#include "run/run_state.h"

namespace {

const ByteSet line_breaks{'\n', '\f'};

void blank_lines(DosTextWriter& file, int count)
{
    if (count <= 0)
        return;
    file.newlines(static_cast<std::size_t>(count));
    counters.lines_written += count;
}

// Text lines with nothing after the margin.
void margin_lines(DosTextWriter& file, std::size_t margin, int count)
{
    for (int j = 0; j < count; ++j) {
        file.repeat(' ', margin);
        file.newline();
        ++counters.lines_written;
    }
}

// The page's lines into file: the top margin (its header line last but
// one, when there is one), the text block, the bottom margin.
void write_page(DosTextWriter& file, int margin, std::string_view header)
{
    const int text_lines = page_layout.text_end_line - page_layout.top_margin;
    const int text_columns = page_layout.text_end_column - page_layout.left_margin;
    const int bottom_margin = page_layout.page_length - page_layout.text_end_line;
    const auto margin_width = static_cast<std::size_t>(margin > 0 ? margin : 0);

    if (header.empty()) {
        blank_lines(file, page_layout.top_margin);
    } else {
        blank_lines(file, page_layout.top_margin - header_margin_lines);
        file.repeat(' ', margin_width);
        file.write_text(header);
        file.newline();
        ++counters.lines_written;
        blank_lines(file, header_margin_lines - 1);
    }
    // Text lines of up to text_columns characters (of UTF-8 in a UTF-8
    // document): a line feed ends a line early, a form feed ends the text
    // block.
    LinesCopied text = copy_lines(document, file, text_lines, margin_width,
                                  static_cast<std::size_t>(text_columns > 0 ? text_columns : 0),
                                  line_breaks,
                                  document_utf8 ? ColumnCount::utf8_characters : ColumnCount::bytes);
    counters.lines_written += text.lines;
    if (text.end == '\f') {
        // The rest of the text block is empty lines, this line's end included.
        blank_lines(file, text_lines - text.lines);
    } else if (text.end == dos_eof) {
        counters.end_of_document = true;
        file.newline();  // the line the end came on
        ++counters.lines_written;
        margin_lines(file, margin_width, text_lines - text.lines - 1);
    }
    blank_lines(file, bottom_margin);
}

int back_margin() { return page_layout.page_width - page_layout.text_end_column; }

void write_indexed_page(DosTextWriter& file, int margin, PageList& index, std::string_view header)
{
    const std::int64_t lines_before = counters.lines_written;
    const std::int64_t offset = file.offset();
    write_page(file, margin, header);
    index.push_back({offset, static_cast<int>(counters.lines_written - lines_before)});
    show_lines_written();
}

}  // namespace

void show_count(int column, int row, std::int64_t count, int width)
{
    // What printf's "%-*lld" gives, without its cost on every page.
    char text[24];
    char* end = std::to_chars(text, text + sizeof text, count).ptr;
    while (end - text < width)
        *end++ = ' ';
    console_goto(column, row);
    console_write({text, static_cast<std::size_t>(end - text)});
}

void show_lines_written()
{
    // The count as a whole number ("%.0f" of the count gives the same digits).
    show_count(split_lines_column, split_lines_row, counters.lines_written, 0);
}

void write_front_page(std::string_view header)
{
    write_indexed_page(front_page_file, page_layout.left_margin, page_index.fronts, header);
}

void write_back_page(std::string_view header)
{
    write_indexed_page(back_page_file, back_margin(), page_index.backs, header);
}

int count_pages()
{
    // The same pages written where nothing is kept: the count is the
    // split's by construction, and the memory stays that of one block.
    const RunCounters before = counters;
    DosTextWriter nowhere;
    nowhere.discard();
    int pages = 0;
    while (!counters.end_of_document) {
        write_page(nowhere, pages % 2 == 0 ? page_layout.left_margin : back_margin(), {});
        ++pages;
    }
    counters = before;
    return pages;
}
