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
    counters.lines_written = pages;
    counters.sheet_count = static_cast<std::int32_t>(page_index.fronts.size());
    counters.end_of_document = true;
    show_lines_written();
    show_count(42, 8, counters.sheet_count, 5);
}
