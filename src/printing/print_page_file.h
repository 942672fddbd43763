// Sending one page file to the printer, line by line, with the progress.
#pragma once

#include <string>

#include "files/dos_file.h"
#include "printing/side_output.h"

enum class PageFileResult {
    all_printed,  // every line of the job has been counted
    file_ended,   // the page file has no line left
};

// Reads the next line of a page file, its line feed included; a last line
// without one is a line too. False when nothing is left.
bool read_page_line(DosTextReader& page_file, std::string& line);

// Share of the job sent so far, in per cent; worked out for every line.
extern float percent_done;

// Sends each line of the page file whole (NUL bytes and all) to the side's
// output, page_lines lines a page, counts it in lines_printed and updates
// the progress fields. A printer failure is reported and ends the run.
PageFileResult print_page_file(DosTextReader& page_file, SideOutput& side, int page_lines);

// The same with the pages last to first, and a blank page before them when
// the page file holds fewer lines than the rest of the job (the fronts
// outnumber the backs). The blank page's lines are not counted.
PageFileResult print_page_file_reversed(DosTextReader& page_file, SideOutput& side, int page_lines);

// Works out sheets_remaining and percent_done from the counters and writes
// the bar and both figures on the print image.
void show_print_progress();
