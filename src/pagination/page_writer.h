// One page of the document into a page file, and the counts the split
// screen shows.
#pragma once

#include <cstdint>

// Each page is recorded in page_index as it is written.
void write_front_page();
void write_back_page();
// The line count at its place on the split screen.
void show_lines_written();
// A count at (column, row), left-aligned in at least width columns.
void show_count(int column, int row, std::int64_t count, int width);
