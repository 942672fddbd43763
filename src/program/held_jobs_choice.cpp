/*
 * Runs the list on the screen: the image and the two fields are written once, then each pass of
 * the loop draws the rows, waits for a key and either returns or goes round again. The place is
 * the only state carried between passes; both its indexes count from the start of the documents,
 * not from the top of the screen. The move keys rely on a list that is not empty.
 */
#include "program/held_jobs_choice.h"

#include <algorithm>

#include "console/console.h"
#include "console/terminal_keys.h"
#include "program/held_job_rows.h"
#include "program/held_jobs_screen.h"
#include "text/cp437.h"

namespace {

constexpr char field_cut_mark = '~';
constexpr char more_above = 0x18;  // code page 437 arrows
constexpr char more_below = 0x19;

// The list as it stands: which document is chosen, and the first of the
// rows in sight.
struct ListPlace {
    std::size_t chosen = 0;
    std::size_t top = 0;
};

constexpr std::size_t rows_shown = static_cast<std::size_t>(held_rows_shown);

void write_field(int column, int row, const std::string& utf8)
{
    console_goto(column, row);
    console_write(cp437_fitted(utf8, static_cast<std::size_t>(held_field_width), field_cut_mark));
}

// Draws all twelve rows each time, blank ones past the end of the list, so that nothing of the
// former view stays behind.
void draw_rows(const std::vector<HeldDocument>& documents, const ListPlace& place)
{
    for (std::size_t n = 0; n < rows_shown; ++n) {
        const std::size_t index = place.top + n;
        const int row = held_rows_top + static_cast<int>(n);
        std::string text = index < documents.size() ? held_document_row(documents[index])
                                                    : std::string(static_cast<std::size_t>(held_row_width), ' ');
        // Column 77 less the row's first column, 2, is index 75, inside the 77 cells of the row.
        const std::size_t more = static_cast<std::size_t>(held_more_column - held_row_column);
        if (n == 0 && place.top > 0)
            text[more] = more_above;
        if (n + 1 == rows_shown && place.top + rows_shown < documents.size())
            text[more] = more_below;
        const bool chosen = index == place.chosen;
        console_set_background(chosen ? held_chosen_background : 0);
        console_set_color(chosen ? held_chosen_colour : held_row_colour);
        console_goto(held_row_column, row);
        console_write(text);
    }
    // When the last row drawn is the chosen one, its background would otherwise stay set for
    // whatever is written next.
    console_set_background(0);
}

// The place after a move key; the rows in sight follow the choice.
ListPlace moved(ListPlace place, int key, std::size_t count)
{
    // count must be at least 1: zero would wrap round to the largest index.
    const std::size_t last = count - 1;
    switch (-key) {
    case pc_scan::up:
        place.chosen = place.chosen == 0 ? 0 : place.chosen - 1;
        break;
    case pc_scan::down:
        place.chosen = std::min(place.chosen + 1, last);
        break;
    case pc_scan::page_up:
        // Compared before subtracting, since the unsigned index would wrap round below zero.
        place.chosen = place.chosen < rows_shown ? 0 : place.chosen - rows_shown;
        break;
    case pc_scan::page_down:
        place.chosen = std::min(place.chosen + rows_shown, last);
        break;
    case pc_scan::home:
        place.chosen = 0;
        break;
    case pc_scan::end:
        place.chosen = last;
        break;
    }
    // Scrolls by the least that brings the choice back in sight. With 30 documents, End gives
    // chosen 29 and top 18; Page Up then gives chosen 17 and top 17.
    if (place.chosen < place.top)
        place.top = place.chosen;
    if (place.chosen >= place.top + rows_shown)
        place.top = place.chosen + 1 - rows_shown;
    return place;
}

// Keep these keys the same as those of the switch in moved: one missing here beeps instead of
// moving, one missing there does nothing.
bool moves(int key)
{
    for (int scan : {pc_scan::up, pc_scan::down, pc_scan::page_up, pc_scan::page_down, pc_scan::home, pc_scan::end})
        if (key == -scan)
            return true;
    return false;
}

}  // namespace

std::optional<std::size_t> choose_held_document(const std::vector<HeldDocument>& documents,
                                                const std::string& queues, const std::string& printer)
{
    forget_typed_keys();
    console_put_image(held_jobs_screen());
    console_set_color(held_field_colour);
    write_field(held_queue_column, held_queue_row, queues);
    write_field(held_printer_column, held_printer_row, printer);
    ListPlace place;
    for (;;) {
        draw_rows(documents, place);
        const int key = take_key_or_scan();
        if (key == escape_key)
            return std::nullopt;
        if (key == enter_key)
            return place.chosen;
        if (moves(key))
            place = moved(place, key, documents.size());
        else
            speaker_beep(100, 1);
    }
}
