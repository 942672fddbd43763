// The video buffer and the console operations that write to it.
#include <algorithm>

#include "console/console.h"
#include "console/interrupts.h"
#include "console/terminal.h"

namespace {

ScreenImage video;
int cursor_column = 1;
int cursor_row = 1;
int attribute = 0x07;
CursorShape cursor_shape = CursorShape::normal;

// Called once the buffer and cursor hold their new state, since the refresh hands both to the
// terminal. The refresh is not forced, so the last of a burst of writes may stay pending.
void screen_changed()
{
    console_check_interrupts();
    console_refresh(false);
}

}  // namespace

void console_clear()
{
    video.fill(Cell{' ', static_cast<std::uint8_t>(attribute)});
    cursor_column = 1;
    cursor_row = 1;
    screen_changed();
}

// Moves the position without a refresh, so the terminal learns of it at the next one. Values out
// of range go to the nearest edge, which keeps the cell that console_write fills on the screen.
void console_goto(int column, int row)
{
    cursor_column = std::clamp(column, 1, screen_columns);
    cursor_row = std::clamp(row, 1, screen_rows);
}

// Keeps background bits 4-6 and takes the foreground and bit 7 from colour: 0x17 with 0x0E gives
// 0x1E.
int attribute_with_colour(int attribute, int colour) { return (attribute & 0x70) | (colour & 0x8F); }

void console_set_color(int colour) { attribute = attribute_with_colour(attribute, colour); }

// The background has three bits, so colour 12 acts as 4: 0x1E becomes 0x4E.
void console_set_background(int colour) { attribute = (attribute & 0x8F) | ((colour & 0x07) << 4); }

void console_write(std::string_view text)
{
    for (char c : text) {
        image_cell(video, cursor_column, cursor_row) =
            Cell{static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(attribute)};
        // On the last row the cursor returns to column 1 of that same row: nothing scrolls, and
        // further text overwrites it.
        if (++cursor_column > screen_columns) {
            cursor_column = 1;
            if (cursor_row < screen_rows)
                ++cursor_row;
        }
    }
    screen_changed();
}

void console_put_image(const ScreenImage& image)
{
    // The screen that this image replaces is seen as it ended, even when its
    // last refresh was put off.
    if (terminal_is_open() && terminal_show_pending())
        console_refresh(true);
    video = image;
    screen_changed();
}

void console_set_cursor(CursorShape shape)
{
    cursor_shape = shape;
    console_refresh(false);
}

const ScreenImage& console_screen() { return video; }
int console_attribute() { return attribute; }
int console_cursor_column() { return cursor_column; }
int console_cursor_row() { return cursor_row; }
CursorShape console_cursor_shape() { return cursor_shape; }

void console_check_terminal()
{
    if (console_has_terminal())
        terminal_check();
}

void console_refresh(bool now)
{
    if (console_has_terminal())
        terminal_show(video, Cursor{cursor_shape, cursor_column, cursor_row}, now);
}
