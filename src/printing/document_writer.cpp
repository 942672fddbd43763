// The writer of a PDF document's own pages: each planned page copied by
// qpdf, never drawn, into one PDF written whole at the job's end; a side
// of several pages (a booklet's) is a new sheet of the run's paper with
// the pages placed on it.
#include "printing/sheet_writer.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "printing/print_messages.h"

namespace {

class DocumentWriter final : public SheetWriter {
public:
    DocumentWriter(const RunSetup& setup, ByteSink sink, SinkRefused refused, SendProgress& progress)
        : sink_(std::move(sink)), refused_(std::move(refused)), progress_(progress),
          sheet_(setup.landscape_sheets ? turned_paper(setup.sheet_paper) : setup.sheet_paper)
    {
    }

    void add_line(std::string_view) override { not_planned(); }
    void end_page(const Placement&) override { not_planned(); }
    void blank_page(const PlannedPage& page) override { side_.push_back(page); }
    void copy_page(const PlannedPage& page) override { side_.push_back(page); }
    void end_side() override
    {
        sides_.push_back(std::move(side_));
        side_.clear();
    }

    // Writes the PDF. The sides (and their pages) are told to the observer
    // by the share of the PDF that qpdf reports written, as each block of
    // it goes out to the sink, and every one of them once it is whole.
    std::string finish() override
    {
        if (!side_.empty())
            end_side();
        std::size_t written_share = 0;  // per cent, as qpdf last reported
        auto progress = [&written_share](int percent) { written_share = static_cast<std::size_t>(percent); };
        auto sink = [this, &written_share](std::string_view bytes) {
            if (!sink_(bytes))
                return false;
            tell_sides_out(sides_.size() * written_share / 100);
            return true;
        };
        const PdfWriteResult result = write(sink, progress);
        switch (result) {
        case PdfWriteResult::written:
            tell_sides_out(sides_.size());
            return {};
        case PdfWriteResult::refused:
            refused_();
            return pdf_write_error_text(result, {});
        case PdfWriteResult::failed:
        case PdfWriteResult::unreadable:
        case PdfWriteResult::no_document:
            break;
        }
        return pdf_write_error_text(result, pdf_document.reason());
    }

private:
    [[noreturn]] static void not_planned()
    {
        throw std::logic_error("a page-file line planned for the writer of a PDF document's pages");
    }

    // The document's page that a planned page is, or whose size a blank
    // one takes.
    static int page_number(const PlannedPage& page)
    {
        if (const DocumentBlank* blank = std::get_if<DocumentBlank>(&page.kind))
            return blank->size_of;
        return std::get<DocumentPage>(page.kind).number;
    }

    // The pages one a side, copied as they stand; or sheets of the pages
    // placed on them, when a side holds more than one.
    PdfWriteResult write(const ByteSink& sink, const PdfProgress& progress) const
    {
        const bool sheets = std::any_of(sides_.begin(), sides_.end(),
                                        [](const std::vector<PlannedPage>& side) { return side.size() > 1; });
        if (!sheets) {
            std::vector<PdfPageCopy> copies;
            for (const std::vector<PlannedPage>& side : sides_)
                for (const PlannedPage& page : side)
                    copies.push_back({page_number(page), page.blank(), page.placement.quarter_turns});
            return pdf_document.write_pages(copies, sink, progress);
        }
        std::vector<PdfSheetSide> drawn;
        for (const std::vector<PlannedPage>& side : sides_) {
            PdfSheetSide& sheet_side = drawn.emplace_back();
            for (const PlannedPage& page : side)
                sheet_side.pages.push_back(
                    {page_number(page), page.blank(), page.placement});
        }
        return pdf_document.write_sheets(sheet_, drawn, sink, progress);
    }

    // The sides before out have gone: each one not told yet is told to
    // the observer, after its pages (a blank page is not told).
    void tell_sides_out(std::size_t out)
    {
        for (; told_ < out && told_ < sides_.size(); ++told_) {
            for (const PlannedPage& page : sides_[told_])
                if (!page.blank())
                    progress_.document_page_out(page.on_back);
            progress_.side_out();
        }
    }

    ByteSink sink_;
    SinkRefused refused_;
    SendProgress& progress_;
    Paper sheet_;                                   // a booklet's sheet, as drawn
    std::vector<std::vector<PlannedPage>> sides_;  // as planned, one for each side
    std::vector<PlannedPage> side_;                // the side being gathered
    std::size_t told_ = 0;                         // sides told to the observer so far
};

}  // namespace

std::unique_ptr<SheetWriter> make_document_writer(const RunSetup& setup, ByteSink sink, SinkRefused refused,
                                                  SendProgress& progress)
{
    return std::make_unique<DocumentWriter>(setup, std::move(sink), std::move(refused), progress);
}
