#include "printing/test_sheets.h"

#include <cctype>
#include <optional>
#include <string>

#include "console/console.h"
#include "console/messages.h"
#include "files/settings_file.h"
#include "run/page_layout.h"
#include "pagination/test_page_files.h"
#include "printing/paper_path_setup.h"
#include "printing/plan_request.h"
#include "printing/print_progress.h"
#include "printing/run_setup.h"
#include "printing/test_sheets_screens.h"
#include "printing/wait_for_printer.h"
#include "run/error_line.h"
#include "run/run_state.h"
#include "text/cp437.h"

namespace {

constexpr char full_block = '\xDB';  // code page 437
constexpr char text_ink = '#';       // for a printer that takes the text as it is
constexpr const char* job_name = "BIFOLA hojas de prueba";

// Each answer, and what it says of the paper path the test was printed with.
struct Answer {
    char letter;
    bool wrong_order;   // each back behind the other front
    bool upside_down;   // each back upside down
};
constexpr Answer answers[] = {{'a', false, false}, {'b', true, false}, {'c', false, true}, {'d', true, true}};

const char* yes_no(bool value) { return value ? "si" : "no"; }

// Text for the screen in at most width cells: its end, when it is longer
// (a path's last folders and its name say the most).
std::string fitted(const std::string& utf8, int width, bool keep_end)
{
    std::string text = cp437_from_utf8(utf8);
    const auto cells = static_cast<std::size_t>(width);
    if (text.size() <= cells)
        return text;
    return keep_end ? "..." + text.substr(text.size() - (cells - 3)) : text.substr(0, cells);
}

void write_at(int column, int row, const std::string& text)
{
    console_goto(column, row);
    console_write(text);
}

// What came out, asked on the answer screen: the paper path corrected by
// the answer; none on ESC. On a text job only the order can be asked.
std::optional<PaperPath> ask_what_came_out(const PaperPath& printed, bool can_turn)
{
    // Keys typed while the sheets were printing answer nothing: the
    // question is answered once it is on the screen.
    forget_typed_keys();
    console_put_image(test_answer_screen());
    console_set_color(test_field_colour);
    write_at(answer_destination_column, answer_destination_row,
             fitted(run_setup.destination, answer_destination_width, false));
    write_at(answer_reverse_column, answer_reverse_row, yes_no(printed.reverse_backs));
    write_at(answer_rotate_column, answer_rotate_row, yes_no(printed.rotate_backs));
    if (!can_turn) {
        console_set_color(0x03);
        console_goto(answer_note_column, answer_c_row);
        console_print("%-*s", answer_note_width, "(el texto no se gira: solo se averigua el orden)");
        console_goto(answer_note_column, answer_d_row);
        console_print("%-*s", answer_note_width, "");
    }
    for (;;) {
        int key = take_key_or_scan();  // an extended key: never an answer
        if (key == escape_key)
            return std::nullopt;
        for (const Answer& answer : answers) {
            if (key != answer.letter && key != std::toupper(answer.letter))
                continue;
            if (answer.upside_down && !can_turn)
                break;
            return PaperPath{printed.reverse_backs != answer.wrong_order,
                             printed.rotate_backs != answer.upside_down};
        }
        speaker_beep(100, 1);
    }
}

// The saved paper path, or why it could not be saved; true when the user
// asks for the test again.
bool show_saved(const PaperPath& path, const std::string& fault)
{
    forget_typed_keys();
    console_put_image(test_saved_screen());
    console_set_color(test_field_colour);
    const std::string title = (fault.empty() ? "GUARDADO PARA " : "NO SE PUDO GUARDAR PARA ") + run_setup.destination;
    write_at(saved_title_column, saved_title_row, fitted(title, saved_text_width, false));
    write_at(saved_reverse_column, saved_reverse_row, yes_no(path.reverse_backs));
    write_at(saved_rotate_column, saved_rotate_row, yes_no(path.rotate_backs));
    write_at(saved_where_column, saved_where_row,
             fitted(fault.empty() ? "en " + settings_file_path() : fault, saved_text_width, fault.empty()));
    int key = take_key_or_scan();  // an extended key: never an answer
    return key == 'r' || key == 'R';
}

// The first time: the setup for the destination and the test's page files,
// drawn for its format; their sheets.
SheetPlan prepare_test()
{
    show_side(true);
    resolve_run_setup();
    write_test_page_files(run_setup.format == JobFormat::pdf ? full_block : text_ink);
    resolve_sheet_grid();
    return plan_run_sheets();
}

}  // namespace

PrintEnd print_test_sheets()
{
    document_name = job_name;
    SheetPlan sheets;
    for (bool first = true;; first = false) {
        console_put_image(test_sheets_screen());
        if (wait_for_printer() == WaitChoice::escape)
            return PrintEnd::escaped;
        if (first)
            sheets = prepare_test();
        start_print_counts(sheets);
        show_side(true);  // with the test's lines and sheets
        const PaperPath printed = run_setup.paper_path;
        if (print_sides(plan_run_jobs(sheets)) == PrintEnd::escaped)
            return PrintEnd::escaped;

        std::optional<PaperPath> found = ask_what_came_out(printed, run_setup.format == JobFormat::pdf);
        if (!found)
            return PrintEnd::printed;  // nothing saved
        run_setup.paper_path = *found;
        const std::string fault = remember_paper_path(run_setup.destination, *found);
        if (!fault.empty()) {
            write_message(error_line(fault));
            run_failed = true;
        }
        if (!show_saved(*found, fault))
            return PrintEnd::printed;
    }
}
