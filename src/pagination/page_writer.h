// One page of the document into a page file, and the counts the split
// screen shows.
#pragma once

#include <cstdint>
#include <string_view>

// Each page is recorded in page_index as it is written. header: the line
// its top margin carries (none when empty), without its margin.
void write_front_page(std::string_view header = {});
void write_back_page(std::string_view header = {});
// The pages the rest of the document makes, the page writer's own way,
// read to its end and nothing written; the counters as they were.
int count_pages();
// The line count at its place on the split screen.
void show_lines_written();
// A count at (column, row), left-aligned in at least width columns.
void show_count(int column, int row, std::int64_t count, int width);
