// Sending one page file to the printer, line by line, with the progress.
#pragma once

#include "files/dos_file.h"

enum class PageFileResult {
    all_printed,  // every line of the job has been counted
    file_ended,   // the page file has no line left
};

// Reads the next line of a page file, its line feed included; a last line
// without one is a line too. False when nothing is left.
bool read_page_line(DosTextReader& page_file, std::string& line);

// Share of the job sent so far, in per cent; worked out for every line.
extern float percent_done;

// Sends each line of the page file whole (NUL bytes and all) to the printer
// device, counts it in lines_printed and updates the progress fields.
// A printer failure is reported and ends the run.
PageFileResult print_page_file(DosTextReader& page_file);

// Works out sheets_remaining and percent_done from the counters and writes
// the bar and both figures on the print image.
void show_print_progress();
