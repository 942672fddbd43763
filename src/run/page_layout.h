// The page layout: six settings of the run, changed on the layout form and
// read by the page writer.
#pragma once

#include <cstdint>

struct PageLayout {
    std::int16_t page_length = 72;      // lines per page
    std::int16_t page_width = 80;       // columns per page
    std::int16_t top_margin = 3;        // blank lines above the text block
    std::int16_t text_end_line = 69;    // line on which the text block ends
    std::int16_t left_margin = 0;       // spaces before the text on a front page
    std::int16_t text_end_column = 80;  // column on which the text ends on a front page
};

extern PageLayout page_layout;

// How many lines every page of both page files holds, for the current
// layout: the top margin, the text block and the bottom margin, each only
// when it holds lines.
int page_file_page_lines();
