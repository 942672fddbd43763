// The key rules of the layout form. Each rule changes one value by one and
// then applies its corrections in order, each on the result of the one
// before. All comparisons are signed.
#include "layout/layout_keys.h"

#include "console/console.h"
#include "run/page_layout.h"
#include "run/run_state.h"

namespace {

using Value = std::int16_t;

void raise(Value& value) { value = static_cast<Value>(value + 1); }
void lower(Value& value) { value = static_cast<Value>(value - 1); }

}  // namespace

// After a change of page length: the text block must end on the page, and
// at least one text line must remain below the top margin. A page of one
// line is all text block: a block ending on line 0 would leave the top
// margin at -1, and every page a line longer than the page.
void fit_text_to_page_length()
{
    PageLayout& l = page_layout;
    if (l.text_end_line > l.page_length)
        l.text_end_line = static_cast<Value>(l.page_length > 1 ? l.page_length - 1 : 1);
    if (l.top_margin >= l.text_end_line)
        l.top_margin = static_cast<Value>(l.text_end_line - 1);
}

// After a change of page width: the text block must end within the page
// and keep at least one column.
void fit_text_to_page_width()
{
    PageLayout& l = page_layout;
    if (l.text_end_column > l.page_width)
        l.text_end_column = l.page_width;
    if (l.left_margin >= l.text_end_column)
        l.left_margin = static_cast<Value>(l.text_end_column - 1);
}

bool text_block_holds_longest_line()
{
    return page_layout.text_end_column - page_layout.left_margin >= longest_line;
}

void apply_layout_key(int key)
{
    PageLayout& l = page_layout;
    const int longest = longest_line;
    switch (key) {
    case 'S':
        raise(l.top_margin);
        if (l.top_margin >= l.text_end_line)
            lower(l.top_margin);
        break;
    case 's':
        lower(l.top_margin);
        if (l.top_margin < 0)
            raise(l.top_margin);
        break;
    case 'F':
        raise(l.text_end_line);
        if (l.text_end_line >= l.page_length)
            lower(l.text_end_line);
        break;
    case 'f':
        lower(l.text_end_line);
        if (l.text_end_line <= l.top_margin)
            raise(l.text_end_line);
        break;
    case 'I':
        raise(l.left_margin);
        if (l.left_margin >= l.text_end_column)
            lower(l.left_margin);
        if (!text_block_holds_longest_line())
            lower(l.left_margin);
        break;
    case 'i':
        lower(l.left_margin);
        if (l.left_margin < 0)
            raise(l.left_margin);
        break;
    case 'D':
        raise(l.text_end_column);
        if (l.text_end_column > l.page_width)
            lower(l.text_end_column);
        break;
    case 'd':
        lower(l.text_end_column);
        if (l.text_end_column <= l.left_margin)
            raise(l.text_end_column);
        if (l.text_end_column < longest)
            raise(l.text_end_column);
        if (!text_block_holds_longest_line())
            raise(l.text_end_column);
        break;
    case 'P':
        raise(l.page_length);
        if (l.page_length > longest_page_length)
            l.page_length = page_length_restart;
        fit_text_to_page_length();
        break;
    case 'p':
        lower(l.page_length);
        if (l.page_length <= 0)
            l.page_length = longest_page_length;
        fit_text_to_page_length();
        break;
    case 'A':
        raise(l.page_width);
        if (l.page_width > widest_page_width)
            l.page_width = 1;
        fit_text_to_page_width();
        break;
    case 'a':
        lower(l.page_width);
        if (l.page_width <= 0)
            l.page_width = widest_page_width;
        fit_text_to_page_width();
        if (l.page_width < longest)
            raise(l.page_width);
        break;
    case 'Q':
    case 'q':  // the form leaves: nothing to change
        break;
    default:  // "E" and "e" too: the form leaves with a tone
        speaker_beep(100, 1);
        break;
    }
}
