// The split stage: creates the page files and fills them page by page.
#include "pagination/split_document.h"

#include "console/console.h"
#include "pagination/make_page_files.h"
#include "run/page_files.h"
#include "pagination/page_writer.h"
#include "pagination/split_screen.h"
#include "run/finish_run.h"
#include "run/run_state.h"
#include "text/utf8_check.h"

namespace {

// A page file that could not take all its lines, or a document that could
// not be read to its end, ends the run: a short page file would print as
// if the document stopped there.
void check_files()
{
    check_page_files();
    if (document.failed())
        fail_run("error al leer " + document_name + " (" + system_error_text(document.error()) + ")\n");
}

void show_sheet_count() { show_count(42, 8, counters.sheet_count, 5); }

}  // namespace

void split_document()
{
    console_set_color(2);
    create_page_files();
    console_put_image(split_screen());

    // A UTF-8 document's byte-order mark is no text of it.
    if (document_utf8)
        document.skip(utf8_bom);
    for (;;) {
        write_front_page();
        check_files();
        if (counters.end_of_document)
            break;
        write_back_page();
        check_files();
        ++counters.sheet_count;
        show_sheet_count();
        if (counters.end_of_document)
            break;
    }
    front_page_file.close();
    back_page_file.close();
    check_files();

    show_lines_written();
    show_sheet_count();
}
