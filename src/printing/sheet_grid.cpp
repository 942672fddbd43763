#include "printing/sheet_grid.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "run/page_layout.h"
#include "pdf/pdf_sheets.h"
#include "printing/page_reader.h"
#include "run/run_state.h"

namespace {

// The widest line of the page file in cells, at least `widest`.
int widest_line(PageFileReader&& page_file, int widest)
{
    page_file.open();
    const TextCoding coding = document_utf8 ? TextCoding::utf8 : TextCoding::cp437;
    std::string line;
    while (page_file.next_line(line)) {
        std::string_view text = line_text(line);
        // A byte takes at most one cell, except a tab.
        if (static_cast<int>(text.size()) <= widest && !std::memchr(text.data(), '\t', text.size()))
            continue;
        widest = std::max(widest, page_line_cells(text, coding));
    }
    return widest;
}

}  // namespace

void measure_sheet_grid()
{
    int widest = widest_line({front_page_path(), front_page_name}, page_layout.page_width);
    run_setup.sheet_columns = widest_line({back_page_path(), back_page_name}, widest);
    run_setup.sheet_lines = std::max<int>(page_layout.page_length, page_file_page_lines());
}
