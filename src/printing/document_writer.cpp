// The writer of a PDF document's own pages: each planned page copied by
// qpdf, never drawn, into one PDF written whole at the job's end.
#include "printing/sheet_writer.h"

#include <stdexcept>
#include <vector>

#include "printing/print_progress.h"

namespace {

class DocumentWriter final : public SheetWriter {
public:
    DocumentWriter(ByteSink sink, SinkRefused refused) : sink_(std::move(sink)), refused_(std::move(refused)) {}

    void add_line(std::string_view) override { not_planned(); }
    void end_page(const Placement&) override { not_planned(); }
    void blank_page(const PlannedPage& page) override { add(page, true); }
    void copy_page(const PlannedPage& page) override { add(page, false); }
    void end_side() override {}  // a page a side

    // Writes the PDF. The progress counts the pages by the share of the
    // PDF that qpdf reports written, as each block of it goes out to the
    // sink, and every one of them once it is whole.
    std::string finish() override
    {
        std::size_t written_share = 0;  // per cent, as qpdf last reported
        auto progress = [&written_share](int percent) { written_share = static_cast<std::size_t>(percent); };
        auto sink = [this, &written_share](std::string_view bytes) {
            if (!sink_(bytes))
                return false;
            count_pages_out(pages_.size() * written_share / 100);
            return true;
        };
        switch (pdf_document.write_pages(copies_, sink, progress)) {
        case PdfWriteResult::written:
            count_pages_out(pages_.size());
            return {};
        case PdfWriteResult::refused:
            refused_();
            return "no se pudo enviar";
        case PdfWriteResult::failed:
            break;
        }
        return pdf_document.reason();
    }

private:
    [[noreturn]] static void not_planned()
    {
        throw std::logic_error("a page-file line planned for the writer of a PDF document's pages");
    }

    void add(const PlannedPage& page, bool blank)
    {
        copies_.push_back({static_cast<int>(page.offset), blank, page.placement.quarter_turns});
        pages_.push_back(page);
    }

    // The pages before out have gone: each one not counted yet shows its
    // side and counts in the progress (a blank page counts for nothing).
    void count_pages_out(std::size_t out)
    {
        for (; counted_ < out && counted_ < pages_.size(); ++counted_) {
            const PlannedPage& page = pages_[counted_];
            if (page.source == PageSource::blank)
                continue;
            show_page_side(page.offset % 2 == 0);  // the document's odd pages are fronts
            counters.lines_printed += page.lines;
            show_print_progress();
        }
    }

    ByteSink sink_;
    SinkRefused refused_;
    std::vector<PdfPageCopy> copies_;
    std::vector<PlannedPage> pages_;  // as planned, one for each copy
    std::size_t counted_ = 0;         // pages counted in the progress so far
};

}  // namespace

std::unique_ptr<SheetWriter> make_document_writer(ByteSink sink, SinkRefused refused)
{
    return std::make_unique<DocumentWriter>(std::move(sink), std::move(refused));
}
