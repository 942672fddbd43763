#include "run/page_layout.h"

#include <algorithm>

PageLayout page_layout;

int page_file_page_lines()
{
    // What write_page writes: the top margin, the text block, the bottom
    // margin, each only when it holds lines.
    const int text_lines = page_layout.text_end_line - page_layout.top_margin;
    const int bottom_margin = page_layout.page_length - page_layout.text_end_line;
    return std::max(0, static_cast<int>(page_layout.top_margin)) + std::max(0, text_lines) +
           std::max(0, bottom_margin);
}
