/*
 * Builds the bar as one string of full and shaded cells, then writes it at its place in one go.
 */
#include "printing/progress_bar.h"

#include <string>

#include "console/console.h"

void draw_progress_bar(std::int64_t total, std::int64_t done, int width, int column, int row)
{
    if (width <= 0)
        return;
    // Stays full when total is zero or negative, or done reaches total; 3 of 7 at width 30 gives
    // 12.86, so 12 full cells.
    int full = width;
    if (total > 0) {
        float v = static_cast<float>(width) * static_cast<float>(done) / static_cast<float>(total);
        if (v < 0.0f)
            full = 0;
        else if (v < static_cast<float>(width))
            full = static_cast<int>(v);  // truncated toward zero
    }
    static std::string cells;  // kept between calls: the bar is drawn for every line
    cells.assign(static_cast<std::size_t>(full), static_cast<char>(bar_full_cell));
    cells.append(static_cast<std::size_t>(width - full), static_cast<char>(bar_empty_cell));
    console_goto(column, row);
    console_write(cells);
}
