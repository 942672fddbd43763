#include "printing/print_to_file.h"

#include <cerrno>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/pause.h"
#include "files/dos_file.h"
#include "files/replace_file.h"
#include "pagination/page_writer.h"
#include "printer/pdf_sheets.h"
#include "printing/print_failure.h"
#include "printing/print_page_file.h"
#include "printing/print_screen.h"
#include "printing/sheet_grid.h"
#include "run/run_state.h"

namespace {

struct PageFile {
    DosTextReader reader;
    const char* name;
    const char* side;  // what the side field shows while its pages are drawn
};

void open_page_file(PageFile& file, const std::string& path)
{
    if (!file.reader.open(path))
        page_file_failed("no puedo abrir", file.name, errno);
}

// Draws the next page of a page file, a line at a time with the progress.
// False when the file has no page left.
bool draw_page(PageFile& file, PdfSheets& sheets, int page_lines)
{
    static std::string line;  // reused for every line of the run
    for (int row = 0; row < page_lines; ++row) {
        if (!read_page_line(file.reader, line)) {
            if (file.reader.failed())
                page_file_failed("error al leer", file.name, file.reader.error());
            if (row == 0)
                return false;
            break;  // a short last page: drawn as far as it goes
        }
        if (row == 0) {
            console_goto(side_column, side_row);
            console_print(file.side);
        }
        std::string_view text = line;
        if (text.ends_with('\n'))
            text.remove_suffix(1);
        sheets.add_line(text);
        ++counters.lines_printed;
        show_print_progress();
    }
    sheets.end_page();
    return true;
}

}  // namespace

void print_to_file()
{
    run_setup.format = JobFormat::pdf;
    run_setup.sheet_paper = run_options().asked_paper;
    counters.lines_to_print = counters.lines_written;
    show_print_screen();
    PageFile fronts{{}, "bifola.up", "1"};
    PageFile backs{{}, "bifola.dwn", "2"};
    open_page_file(fronts, front_page_path());
    open_page_file(backs, back_page_path());
    console_pause(0);  // the screen is up before the first page is drawn
    measure_sheet_grid();

    ReplaceFile file;
    if (!file.open(run_options().output_path))
        output_file_failed(system_error_text(file.error()));
    {
        PdfSheets sheets([&file](std::string_view bytes) { return file.write(bytes); }, run_setup.sheet_paper,
                         run_setup.sheet_columns, run_setup.sheet_lines, document_utf8 ? TextCoding::utf8 : TextCoding::cp437);
        const int page_lines = page_file_page_lines();
        // In sheet order: each front, then the back behind it.
        while (draw_page(fronts, sheets, page_lines))
            draw_page(backs, sheets, page_lines);
        if (!sheets.finish())
            output_file_failed(file.error() != 0 ? system_error_text(file.error())
                                                 : sheets.error_text());
    }
    if (!file.commit())
        output_file_failed(system_error_text(file.error()));
    console_pause(0);  // the last progress is seen before the finish clears it
}
