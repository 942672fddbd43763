// The split stage: creates the page files and fills them page by page.
#include "pagination/split_document.h"

#include <ctime>
#include <string>

#include "console/console.h"
#include "pagination/make_page_files.h"
#include "run/page_layout.h"
#include "pagination/page_header.h"
#include "run/page_files.h"
#include "pagination/page_writer.h"
#include "pagination/split_screen.h"
#include "run/error_line.h"
#include "run/finish_run.h"
#include "run/run_state.h"
#include "text/format_text.h"
#include "text/translation.h"
#include "text/utf8_check.h"

namespace {

// A page file that could not take all its lines, or a document that could
// not be read to its end, ends the run: a short page file would print as
// if the document stopped there.
[[noreturn]] void fail_reading()
{
    fail_run(format_text(_("error al leer %s (%s)"), document_name.c_str(), system_error_text(document.error()).c_str()) +
             "\n");
}

void check_files()
{
    check_page_files();
    if (document.failed())
        fail_reading();
}

void show_back_pages_written() { show_count(split_sheets_column, split_sheets_row, counters.back_pages_written, 5); }

// A UTF-8 document's byte-order mark is no text of it.
void skip_byte_order_mark()
{
    if (document_utf8)
        document.skip(utf8_bom);
}

// --header: the document's pages counted first (page 1 names them all),
// then read again from its start. A top margin with no room for the line
// and the empty one below it, or a text block too narrow for the numbers,
// ends the run before anything is written.
PageHeaders page_headers()
{
    if (page_layout.top_margin < header_margin_lines)
        fail_run(error_line(format_text(
            ngettext("--header necesita un margen superior de al menos %d linea (la cabecera y una en blanco); tiene %d",
                     "--header necesita un margen superior de al menos %d lineas (la cabecera y una en blanco); tiene %d",
                     header_margin_lines),
            header_margin_lines, static_cast<int>(page_layout.top_margin))));
    const RunOptions& options = run_options();
    PageHeaders headers;
    headers.title = header_title(options.header_text.empty() ? document_name : options.header_text,
                                 document_utf8);
    // A document with no time of its own (a pipe) shows the run's.
    std::int64_t changed = 0;
    headers.date = header_date(document.last_change(changed) ? static_cast<std::time_t>(changed)
                                                             : std::time(nullptr));
    headers.utf8 = document_utf8;
    headers.columns = page_layout.text_end_column - page_layout.left_margin;
    headers.booklet = options.booklet;
    headers.signature_sheets = options.signature_sheets;
    skip_byte_order_mark();
    headers.pages = count_pages();
    if (document.failed() || !document.rewind())
        fail_reading();
    const int needed = headers.numbers_columns();
    if (needed > headers.columns)
        fail_run(error_line(format_text(
            // TRANSLATORS: the quoted words begin the header line, "Pagina
            // %d de %d, hoja %d": say them as it does.
            ngettext("--header necesita un texto de al menos %d columna para \"Pagina %d de %d...\"; tiene %d",
                     "--header necesita un texto de al menos %d columnas para \"Pagina %d de %d...\"; tiene %d",
                     needed),
            needed, headers.pages, headers.pages, headers.columns)));
    return headers;
}

}  // namespace

void split_document()
{
    const bool with_headers = run_options().header;
    const PageHeaders headers = with_headers ? page_headers() : PageHeaders{};
    console_set_color(2);
    create_page_files();
    console_put_image(split_screen());

    skip_byte_order_mark();
    int page = 0;
    auto header = [&] { return with_headers ? headers.line(++page) : std::string(); };
    for (;;) {
        write_front_page(header());
        check_files();
        if (counters.end_of_document)
            break;
        write_back_page(header());
        check_files();
        ++counters.back_pages_written;
        show_back_pages_written();
        if (counters.end_of_document)
            break;
    }
    front_page_file.close();
    back_page_file.close();
    check_files();

    show_lines_written();
    show_back_pages_written();
}
