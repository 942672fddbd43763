#include "printing/sheet_grid.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>

#include "files/dos_file.h"
#include "layout/page_layout.h"
#include "pagination/page_writer.h"
#include "printer/pdf_sheets.h"
#include "printing/print_failure.h"
#include "printing/print_page_file.h"
#include "run/run_state.h"

namespace {

// The widest line of the page file in cells, at least `widest`.
int widest_line(const std::string& path, const char* name, int widest)
{
    DosTextReader page_file;
    if (!page_file.open(path))
        page_file_failed("no puedo abrir", name, errno);
    const TextCoding coding = document_utf8 ? TextCoding::utf8 : TextCoding::cp437;
    std::string line;
    while (read_page_line(page_file, line)) {
        std::string_view text = line;
        if (text.ends_with('\n'))
            text.remove_suffix(1);
        // A byte takes at most one cell, except a tab.
        if (static_cast<int>(text.size()) <= widest && !std::memchr(text.data(), '\t', text.size()))
            continue;
        widest = std::max(widest, page_line_cells(text, coding));
    }
    if (page_file.failed())
        page_file_failed("error al leer", name, page_file.error());
    return widest;
}

}  // namespace

void measure_sheet_grid()
{
    int widest = widest_line(front_page_path(), "bifola.up", page_layout.page_width);
    run_setup.sheet_columns = widest_line(back_page_path(), "bifola.dwn", widest);
    run_setup.sheet_lines = std::max<int>(page_layout.page_length, page_file_page_lines());
}
