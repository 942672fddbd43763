#include "pagination/split_pdf.h"

#include "console/console.h"
#include "pagination/page_writer.h"
#include "pagination/split_screen.h"
#include "run/page_files.h"
#include "run/run_state.h"

void split_pdf_document()
{
    console_set_color(2);
    console_put_image(split_screen());
    page_index = PageIndex{};
    const int pages = pdf_document.page_count();
    for (int page = 0; page < pages; ++page)
        (page % 2 == 0 ? page_index.fronts : page_index.backs).push_back({page, 1});
    // Where a text's split shows its lines and back pages: the document's
    // pages and its sheets (one a front page).
    show_count(split_lines_column, split_lines_row, pages, 0);
    show_count(split_sheets_column, split_sheets_row, static_cast<std::int64_t>(page_index.fronts.size()), 5);
}
