// The one loop that sends a planned job: each page read from its page file
// where the index says it starts (or a blank page), line by line through
// the run's writer, each side of a sheet ended once its pages are placed,
// each told to the observer of the sending. A PDF document's pages go to
// the writer whole, which tells of them (and their sides) as they go out.
#pragma once

#include "printing/page_reader.h"
#include "printing/print_plan.h"
#include "printing/sheet_writer.h"

// The run's two page files, opened when a job first needs them.
struct PageFiles {
    PageFileReader fronts{front_page_path(), front_page_name};
    PageFileReader backs{back_page_path(), back_page_name};

    PageFileReader& of(PageFile file) { return file == PageFile::backs ? backs : fronts; }
    // Opens the files that the job's pages come from.
    void open_for(const PlannedJob& job);
};

// Tells progress of each page of the page files as it starts and of each
// of its lines once the writer has it (the writer tells of the sides, and
// of a PDF document's pages). A page file that cannot be read ends the run.
void send_job(const PlannedJob& job, PageFiles& files, SheetWriter& writer, SendProgress& progress);
