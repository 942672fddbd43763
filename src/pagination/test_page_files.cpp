/*
 * Writes each test sheet's front and back in turn through one helper that indexes, writes and
 * counts a page, between creating the page files and closing them for the check.
 */
#include "pagination/test_page_files.h"

#include <string>
#include <vector>

#include "run/page_layout.h"
#include "pagination/make_page_files.h"
#include "run/page_files.h"
#include "pagination/test_pages.h"
#include "run/run_state.h"

namespace {

void write_page(DosTextWriter& file, const std::vector<std::string>& lines, PageList& index)
{
    // Taken before the first line goes out, so the entry holds the page's start, not its end.
    index.push_back({file.offset(), static_cast<int>(lines.size())});
    for (const std::string& line : lines) {
        file.write_text(line);
        file.newline();
    }
    // Fronts and backs both count: 60-line pages add 2 x 2 x 60 = 240.
    counters.lines_written += static_cast<std::int64_t>(lines.size());
}

}  // namespace

void write_test_page_files(char ink)
{
    create_page_files();
    const int lines = page_file_page_lines();
    for (int sheet = 1; sheet <= test_sheets; ++sheet) {
        write_page(front_page_file, test_page(sheet, TestSide::front, lines, ink), page_index.fronts);
        write_page(back_page_file, test_page(sheet, TestSide::back, lines, ink), page_index.backs);
        ++counters.back_pages_written;
    }
    counters.end_of_document = true;
    front_page_file.close();
    back_page_file.close();
    check_page_files();
}
