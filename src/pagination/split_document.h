// The split stage: the document cut into front and back pages.
#pragma once

void split_document();
void write_front_page();
void write_back_page();
// The line count at its place on the split screen.
void show_lines_written();
