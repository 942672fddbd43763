/*
 * Turns a job's pages into bytes for a sink, as plain text or as drawn PDF, and hands a PDF
 * document's own pages to a writer made elsewhere. Lines come first, then the end of their page,
 * then the end of the side, which is also reported to the progress observer; finish() comes last.
 * Text goes straight to the sink, while drawn PDF bytes come back through take(), which only notes
 * a refusal for check_sink() to act on.
 */
#include "printing/sheet_writer.h"

#include <algorithm>
#include <stdexcept>

#include "run/page_layout.h"
#include "pdf/pdf_sheets.h"
#include "printing/page_reader.h"
#include "printing/print_messages.h"

void SheetWriter::copy_page(const PlannedPage&)
{
    throw std::logic_error("a page of a PDF document planned for a writer of page files");
}

namespace {

// The text as the page files hold it, one line feed a line.
class TextWriter final : public SheetWriter {
public:
    TextWriter(ByteSink sink, SinkRefused refused, SendProgress& progress)
        : sink_(std::move(sink)), refused_(std::move(refused)), progress_(progress)
    {
    }

    void add_line(std::string_view line) override
    {
        if (!sink_(line))
            refused_();
    }
    void end_page(const Placement&) override {}
    void blank_page(const PlannedPage& page) override
    {
        // A planned page of another kind writes nothing here.
        if (const BlankPage* blank = std::get_if<BlankPage>(&page.kind))
            for (int line = 0; line < blank->lines; ++line)
                add_line("\n");
    }
    void end_side() override { progress_.side_out(); }
    std::string finish() override { return {}; }

private:
    ByteSink sink_;
    SinkRefused refused_;
    SendProgress& progress_;
};

// PDF pages, every one on the run's grid.
class PdfWriter final : public SheetWriter {
public:
    // The flags that take() reads are initialised before sheets_, so bytes written during its
    // construction find them set. With 0 measured columns and a page width of 80, the grid gets
    // 80.
    PdfWriter(const RunSetup& setup, ByteSink sink, SinkRefused refused, SendProgress& progress)
        : sink_(std::move(sink)), refused_(std::move(refused)), progress_(progress),
          // The layout's grid at least, should the run not have measured its own.
          sheets_([this](std::string_view bytes) { return take(bytes); }, setup.sheet_paper,
                  std::max<int>(setup.sheet_columns, page_layout.page_width),
                  std::max<int>(setup.sheet_lines, page_layout.page_length),
                  document_utf8 ? TextCoding::utf8 : TextCoding::cp437,
                  setup.landscape_sheets ? SheetOrientation::landscape : SheetOrientation::portrait)
    {
    }
    // A run that ends half-way through the job sends nothing more: the
    // rest of the document does not go out.
    ~PdfWriter() override { closing_ = true; }
    // The callback held by sheets_ captures this, so a copy would write through the old object.
    PdfWriter(const PdfWriter&) = delete;
    PdfWriter& operator=(const PdfWriter&) = delete;

    void add_line(std::string_view line) override
    {
        sheets_.add_line(line_text(line));
        check_sink();
    }
    // A refusal during placement stays in sink_failed_ until the next call that checks it.
    void end_page(const Placement& placement) override { sheets_.place_page(placement); }
    void blank_page(const PlannedPage& page) override { end_page(page.placement); }
    void end_side() override
    {
        sheets_.end_side();
        progress_.side_out();
        check_sink();
    }
    std::string finish() override
    {
        if (sheets_.finish())
            return {};
        // A refused sink can itself make finish() fail, so it is handled first and not mistaken
        // for a drawing error.
        check_sink();
        return draw_error_text(sheets_.error());
    }

private:
    bool take(std::string_view bytes)
    {
        // After one refusal the sink is not called again, so no later bytes follow a gap.
        if (closing_ || sink_failed_)
            return false;
        sink_failed_ = !sink_(bytes);
        return !sink_failed_;
    }
    void check_sink()
    {
        if (sink_failed_)
            refused_();
    }

    ByteSink sink_;
    SinkRefused refused_;
    SendProgress& progress_;
    bool sink_failed_ = false;
    bool closing_ = false;
    PdfSheets sheets_;  // last: it may write through take() until it is gone
};

}  // namespace

// The document's kind is tested before the format, so a PDF document never reaches the text
// writer. The writers here keep a reference to progress, which must outlive them.
std::unique_ptr<SheetWriter> make_sheet_writer(const RunSetup& setup, ByteSink sink, SinkRefused refused,
                                               SendProgress& progress)
{
    if (run_document_kind == DocumentKind::pdf)
        return make_document_writer(setup, std::move(sink), std::move(refused), progress);
    if (setup.format == JobFormat::pdf)
        return std::make_unique<PdfWriter>(setup, std::move(sink), std::move(refused), progress);
    return std::make_unique<TextWriter>(std::move(sink), std::move(refused), progress);
}
