// The layout stage: the form, redrawn after every key until "E" or "e".
#include "layout/edit_layout.h"

#include "console/console.h"
#include "layout/layout_keys.h"
#include "layout/layout_screen.h"
#include "run/page_layout.h"
#include "run/run_state.h"

namespace {

void write_value(FieldPosition field, int value)
{
    console_goto(field.column, field.row);
    // Padded to three cells so that a shorter number covers the one before: 99 after 100 prints a
    // space, then 99.
    console_print("%3d", value);
}

void write_layout_values()
{
    console_set_color(15);
    write_value(top_margin_field, page_layout.top_margin);
    write_value(text_end_line_field, page_layout.text_end_line);
    write_value(left_margin_field, page_layout.left_margin);
    write_value(text_end_column_field, page_layout.text_end_column);
    write_value(page_length_field, page_layout.page_length);
    write_value(page_width_field, page_layout.page_width);
}

}  // namespace

LayoutChoice edit_layout()
{
    console_put_image(layout_screen());
    console_goto(document_name_field.column, document_name_field.row);
    console_set_color(10);
    console_print("%-12s", layout_document_name(document_name).c_str());
    for (;;) {
        // Redrawn before each wait for a key, all six at once, because one key can also correct
        // other fields: a shorter page may pull in the text end and the top margin.
        write_layout_values();
        int key = console_read_key();
        if (key == 'Q' || key == 'q')
            return LayoutChoice::quit;
        // Comes before the test for E, so that E still reaches the default case there and sounds
        // its tone; Q has already returned.
        apply_layout_key(key);
        if (key == 'E' || key == 'e')
            return LayoutChoice::print;
    }
}
