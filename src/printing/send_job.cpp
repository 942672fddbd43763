#include "printing/send_job.h"

#include <string>

void PageFiles::open_for(const PlannedJob& job)
{
    bool fronts_used = false, backs_used = false;
    for (const PlannedPage& page : job.pages) {
        fronts_used = fronts_used || page.in(PageFile::fronts);
        backs_used = backs_used || page.in(PageFile::backs);
    }
    if (fronts_used)
        fronts.open();
    if (backs_used)
        backs.open();
}

namespace {

// Sends one page; false when nothing of it was placed (a page file that
// ended before it).
bool send_page(const PlannedPage& page, PageFiles& files, SheetWriter& writer, SendProgress& progress)
{
    static std::string line;  // reused for every line of the run
    if (page.blank()) {
        writer.blank_page(page);
        return true;
    }
    const FilePage* file_page = std::get_if<FilePage>(&page.kind);
    if (file_page == nullptr) {
        writer.copy_page(page);  // a document's page, told by the writer as it goes out
        return true;
    }
    PageFileReader& file = files.of(file_page->file);
    file.seek(file_page->offset);
    int row = 0;
    for (; row < file_page->lines; ++row) {
        if (!file.next_line(line))
            break;  // a short page: sent as far as it goes
        if (row == 0)
            progress.page_starts(page.on_back);
        writer.add_line(line);
        progress.line_out();
    }
    if (row == 0)
        return false;
    writer.end_page(page.placement);
    return true;
}

}  // namespace

void send_job(const PlannedJob& job, PageFiles& files, SheetWriter& writer, SendProgress& progress)
{
    bool side_drawn = false;  // something is placed on the side being drawn
    for (std::size_t at = 0; at < job.pages.size(); ++at) {
        side_drawn = send_page(job.pages[at], files, writer, progress) || side_drawn;
        const bool side_ends = at + 1 == job.pages.size() || !job.pages[at + 1].shares_side;
        if (side_ends && side_drawn) {
            writer.end_side();
            side_drawn = false;
        }
    }
}
