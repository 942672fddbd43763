#include "printing/send_job.h"

#include <string>

#include "console/console.h"
#include "printing/print_progress.h"
#include "printing/print_screen.h"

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
            writer.blank_page(page.lines, page.placement);
            continue;
        }
        PageFileReader& file = files.of(page.source);
        file.seek(page.offset);
        int row = 0;
        for (; row < page.lines; ++row) {
            if (!file.next_line(line))
                break;  // a short page: sent as far as it goes
            if (row == 0) {
                console_goto(side_column, side_row);
                console_print(page.source == PageSource::fronts ? "1" : "2");
            }
            writer.add_line(line);
            ++counters.lines_printed;
            show_print_progress();
        }
        if (row > 0)
            writer.end_page(page.placement);
    }
}
