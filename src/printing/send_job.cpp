#include "printing/send_job.h"

#include <string>

#include "printing/print_progress.h"

void PageFiles::open_for(const PlannedJob& job)
{
    bool fronts_used = false, backs_used = false;
    for (const PlannedPage& page : job.pages) {
        fronts_used = fronts_used || page.source == PageSource::fronts;
        backs_used = backs_used || page.source == PageSource::backs;
    }
    if (fronts_used)
        fronts.open();
    if (backs_used)
        backs.open();
}

void send_job(const PlannedJob& job, PageFiles& files, SheetWriter& writer)
{
    static std::string line;  // reused for every line of the run
    for (const PlannedPage& page : job.pages) {
        if (page.source == PageSource::blank) {
            writer.blank_page(page);
            continue;
        }
        if (page.source == PageSource::document) {
            writer.copy_page(page);  // counted by the writer as it goes out
            continue;
        }
        PageFileReader& file = files.of(page.source);
        file.seek(page.offset);
        int row = 0;
        for (; row < page.lines; ++row) {
            if (!file.next_line(line))
                break;  // a short page: sent as far as it goes
            if (row == 0)
                show_page_side(page.source == PageSource::fronts);
            writer.add_line(line);
            ++counters.lines_printed;
            show_print_progress();
        }
        if (row > 0)
            writer.end_page(page.placement);
    }
}
