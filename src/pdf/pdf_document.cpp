// Reading a PDF document with qpdf, and writing new PDFs of its pages:
// chosen, again or turned, or blank in their place; the document written
// under a catalog of their own. The sheets they may be laid on instead are
// document_sheets.cpp's.
#include "pdf/pdf_document.h"

#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <set>

#include "pdf/placement.h"

namespace {

// The new PDF's bytes go to the sink in blocks of this size, not a call
// for every token qpdf writes.
constexpr std::size_t block_size = 64 * 1024;

// Thrown through qpdf's writing when the sink takes no more.
struct SinkStopped {};

class SinkPipeline final : public Pipeline {
public:
    explicit SinkPipeline(const ByteSink& sink) : Pipeline("bifola side", nullptr), sink_(sink)
    {
        buffer_.reserve(block_size);
    }
    void write(unsigned char const* data, size_t length) override
    {
        buffer_.append(reinterpret_cast<const char*>(data), length);
        if (buffer_.size() >= block_size)
            send();
    }
    // qpdf finishes its pipelines after every stream it writes: the bytes
    // still go on in blocks, until the PDF is whole.
    void finish() override {}
    void send_rest()
    {
        if (!buffer_.empty())
            send();
    }

private:
    void send()
    {
        if (!sink_(buffer_))
            throw SinkStopped{};
        buffer_.clear();
    }

    const ByteSink& sink_;
    std::string buffer_;
};

// The page's own /Rotate in quarter turns clockwise, 0 to 3, whatever
// the document wrote.
int page_turns(QPDFObjectHandle page)
{
    QPDFObjectHandle rotate = page.getKey("/Rotate");
    return rotate.isInteger() ? clockwise_turns(rotate.getIntValue() / 90) : 0;
}

// A box as numbers of the page's own: the document's may be an object
// that other pages share.
QPDFObjectHandle box_copy(QPDFObjectHandle box)
{
    return QPDFObjectHandle::newArray(box.getArrayAsRectangle());
}

// A page with nothing on it, of the page's size and orientation, turned
// by quarter turns clockwise on top of the page's own /Rotate.
QPDFObjectHandle blank_like(QPDF& pdf, QPDFObjectHandle page, int quarter_turns)
{
    QPDFObjectHandle blank = QPDFObjectHandle::newDictionary();
    blank.replaceKey("/Type", QPDFObjectHandle::newName("/Page"));
    blank.replaceKey("/MediaBox", box_copy(page.getKey("/MediaBox")));
    if (QPDFObjectHandle crop = page.getKey("/CropBox"); crop.isRectangle())
        blank.replaceKey("/CropBox", box_copy(crop));
    blank.replaceKey("/Resources", QPDFObjectHandle::newDictionary());
    if (int turns = clockwise_turns(page_turns(page) + quarter_turns); turns != 0)
        blank.replaceKey("/Rotate", QPDFObjectHandle::newInteger(90 * turns));
    return pdf.makeIndirectObject(blank);
}

std::string reason_of(const std::exception& error)
{
    if (const auto* qpdf = dynamic_cast<const QPDFExc*>(&error); qpdf && !qpdf->getMessageDetail().empty())
        return qpdf->getMessageDetail();
    return error.what();
}

std::string text_of(const QPDFExc& warning)
{
    return warning.getMessageDetail().empty() ? warning.what() : warning.getMessageDetail();
}

void take_warnings_of(QPDF& pdf, std::vector<std::string>& into)
{
    for (const QPDFExc& warning : pdf.getWarnings())
        into.push_back(text_of(warning));
}

}  // namespace

struct PdfDocument::State {
    QPDF pdf;
    std::vector<QPDFObjectHandle> pages;
    std::vector<std::string> warnings;  // from writing, besides the document's own
};

PdfDocument::PdfDocument() = default;
PdfDocument::~PdfDocument() = default;

void PdfDocument::close()
{
    state_.reset();
}

PdfOpenResult PdfDocument::open(UniqueFd file, const std::string& description)
{
    close();
    reason_.clear();
    auto state = std::make_unique<State>();
    state->pdf.setSuppressWarnings(true);
    std::FILE* stream = ::fdopen(file.get(), "rb");
    if (stream == nullptr) {
        reason_ = std::strerror(errno);
        return PdfOpenResult::unreadable;
    }
    file.release();
    try {
        state->pdf.processFile(description.c_str(), stream, true);
        // Every page its own size, resources and turn, whatever it
        // inherited in the document's page tree: each is copied alone.
        state->pdf.pushInheritedAttributesToPage();
        state->pages = state->pdf.getAllPages();
    } catch (const QPDFExc& error) {
        reason_ = reason_of(error);
        return error.getErrorCode() == qpdf_e_password ? PdfOpenResult::needs_password : PdfOpenResult::unreadable;
    } catch (const std::exception& error) {
        reason_ = reason_of(error);
        return PdfOpenResult::unreadable;
    }
    if (state->pages.empty())
        return PdfOpenResult::no_pages;
    state_ = std::move(state);
    return PdfOpenResult::opened;
}

int PdfDocument::page_count() const
{
    return state_ ? static_cast<int>(state_->pages.size()) : 0;
}

PdfWriteResult PdfDocument::write_pages(const std::vector<PdfPageCopy>& pages, const ByteSink& sink,
                                        const PdfProgress& progress)
{
    return write_tree(
        [this, &pages](QPDF& pdf, std::vector<QPDFObjectHandle>& kids) {
            std::set<QPDFObjGen> placed;
            for (const PdfPageCopy& copy : pages) {
                QPDFObjectHandle page = state_->pages.at(static_cast<std::size_t>(copy.number));
                if (copy.blank) {
                    kids.push_back(blank_like(pdf, page, copy.quarter_turns));
                    continue;
                }
                const int turns = clockwise_turns(page_turns(page) + copy.quarter_turns);
                QPDFObjectHandle side_page = page;
                // A page that comes again, or turned, is a page object of
                // its own: the document's own stays as it is.
                if (!placed.insert(page.getObjGen()).second || turns != page_turns(page)) {
                    side_page = pdf.makeIndirectObject(page.shallowCopy());
                    side_page.replaceKey("/Rotate", QPDFObjectHandle::newInteger(90 * turns));
                }
                kids.push_back(side_page);
            }
        },
        sink, progress);
}

PdfWriteResult PdfDocument::write_sheets(const Paper& sheet, const std::vector<PdfSheetSide>& sides,
                                         const ByteSink& sink, const PdfProgress& progress)
{
    return write_tree(
        [this, &sheet, &sides](QPDF& pdf, std::vector<QPDFObjectHandle>& kids) {
            lay_sheet_sides(pdf, state_->pages, sheet, sides, kids);
        },
        sink, progress);
}

PdfWriteResult PdfDocument::write_tree(const PageMaker& make_pages, const ByteSink& sink,
                                       const PdfProgress& progress)
{
    reason_.clear();
    if (!state_) {
        return PdfWriteResult::no_document;
    }
    QPDF& pdf = state_->pdf;
    // What qpdf repaired before this copy is the document's own.
    take_warnings_of(pdf, state_->warnings);
    QPDFObjectHandle trailer = pdf.getTrailer();
    QPDFObjectHandle root = trailer.getKey("/Root");
    PdfWriteResult result = PdfWriteResult::written;
    try {
        // The new PDF is the document written from a catalog of its own,
        // whose page tree holds these pages and nothing else: no object
        // is copied, and what no page uses is left out.
        std::vector<QPDFObjectHandle> pages;
        make_pages(pdf, pages);
        QPDFObjectHandle kids = QPDFObjectHandle::newArray();
        QPDFObjectHandle tree = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
        for (QPDFObjectHandle& page : pages) {
            page.replaceKey("/Parent", tree);
            kids.appendItem(page);
        }
        tree.replaceKey("/Type", QPDFObjectHandle::newName("/Pages"));
        tree.replaceKey("/Kids", kids);
        tree.replaceKey("/Count", QPDFObjectHandle::newInteger(kids.getArrayNItems()));
        QPDFObjectHandle catalog = QPDFObjectHandle::newDictionary();
        catalog.replaceKey("/Type", QPDFObjectHandle::newName("/Catalog"));
        catalog.replaceKey("/Pages", tree);
        // Which layers of the pages print.
        if (root.hasKey("/OCProperties"))
            catalog.replaceKey("/OCProperties", root.getKey("/OCProperties"));
        trailer.replaceKey("/Root", pdf.makeIndirectObject(catalog));

        SinkPipeline pipeline(sink);
        QPDFWriter writer(pdf);
        writer.setOutputPipeline(&pipeline);
        // The pages' streams as the document holds them, in the clear.
        writer.setDecodeLevel(qpdf_dl_none);
        writer.setCompressStreams(false);
        writer.setPreserveEncryption(false);
        if (progress)
            writer.registerProgressReporter(std::make_shared<QPDFWriter::FunctionProgressReporter>(progress));
        writer.write();
        pipeline.send_rest();
    } catch (const SinkStopped&) {
        result = PdfWriteResult::refused;
    } catch (const std::exception& error) {
        reason_ = reason_of(error);
        result = PdfWriteResult::failed;
    }
    trailer.replaceKey("/Root", root);
    // qpdf goes on past a document it cannot read any more, with nothing
    // in place of what it could not read, and then repairs what it finds
    // missing (a newer qpdf rebuilds the whole cross-reference table from
    // what it can no longer read): that is no repair, the copy failed, and
    // nothing qpdf repaired in this copy is said.
    std::vector<std::string> repairs;
    bool read_failed = false;
    for (const QPDFExc& warning : pdf.getWarnings()) {
        if (warning.getErrorCode() != qpdf_e_system) {
            repairs.push_back(text_of(warning));
            continue;
        }
        if (!read_failed && result == PdfWriteResult::written) {
            reason_ = text_of(warning);
            result = PdfWriteResult::unreadable;
        }
        read_failed = true;
    }
    if (!read_failed)
        state_->warnings.insert(state_->warnings.end(), repairs.begin(), repairs.end());
    return result;
}

std::vector<std::string> PdfDocument::take_warnings()
{
    if (!state_)
        return {};
    std::vector<std::string> warnings = std::move(state_->warnings);
    state_->warnings.clear();
    take_warnings_of(state_->pdf, warnings);
    return warnings;
}
