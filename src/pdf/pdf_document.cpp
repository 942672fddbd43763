#include "pdf/pdf_document.h"

#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <qpdf/QUtil.hh>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <map>
#include <set>

namespace {

// The new PDF's bytes go to the sink in blocks of this size, not a call
// for every token qpdf writes.
constexpr std::size_t block_size = 64 * 1024;

// Thrown through qpdf's writing when the sink takes no more.
struct SinkRefused {};

class SinkPipeline final : public Pipeline {
public:
    explicit SinkPipeline(const PdfBytes& sink) : Pipeline("bifola side", nullptr), sink_(sink)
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
            throw SinkRefused{};
        buffer_.clear();
    }

    const PdfBytes& sink_;
    std::string buffer_;
};

// A multiple of 90 from 0 to 270, whatever the document wrote.
int right_angle(long long degrees) { return 90 * clockwise_turns(degrees / 90); }

int page_rotation(QPDFObjectHandle page)
{
    QPDFObjectHandle rotate = page.getKey("/Rotate");
    return rotate.isInteger() ? right_angle(rotate.getIntValue()) : 0;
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
    if (int rotation = right_angle(page_rotation(page) + 90LL * quarter_turns); rotation != 0)
        blank.replaceKey("/Rotate", QPDFObjectHandle::newInteger(rotation));
    return pdf.makeIndirectObject(blank);
}

// A clockwise turn of quarter turns on a page whose y runs up, about the
// point (x, y): the matrix of a cm operator.
std::string turn_about(int quarter_turns, double x, double y)
{
    static const char* const turns[4] = {"1 0 0 1", "0 -1 1 0", "-1 0 0 -1", "0 1 -1 0"};
    return std::string(turns[clockwise_turns(quarter_turns)]) + " " + QUtil::double_to_string(x) + " " +
           QUtil::double_to_string(y) + " cm\n";
}

// A new page, the sheet as drawn, with each placed page's form XObject
// scaled to fit its rectangle of the printable area (a page turned a
// quarter lies across it), centred in it, turned about its centre.
QPDFObjectHandle sheet_side(QPDF& pdf, const Paper& sheet, const PdfSheetSide& side,
                            const std::function<QPDFObjectHandle(int)>& form_of)
{
    QPDFObjectHandle forms = QPDFObjectHandle::newDictionary();
    QPDFObjectHandle page = QPDFObjectHandle::newDictionary();
    page.replaceKey("/Type", QPDFObjectHandle::newName("/Page"));
    page.replaceKey("/MediaBox", QPDFObjectHandle::newArray(QPDFObjectHandle::Rectangle(0, 0, sheet.width, sheet.length)));
    QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
    resources.replaceKey("/XObject", forms);
    page.replaceKey("/Resources", resources);
    page = pdf.makeIndirectObject(page);
    QPDFPageObjectHelper helper(page);
    const PaperArea printable = printable_area(sheet);
    std::string content;
    for (const PdfPlacedPage& placed : side.pages) {
        if (placed.blank)
            continue;
        const PaperArea area = placed_area(printable, placed.placement);
        const int turns = clockwise_turns(placed.placement.quarter_turns);
        const auto [across, down] = turned_room(area, turns);
        const std::string name = "/Fx" + std::to_string(forms.getKeys().size());
        QPDFObjectHandle form = form_of(placed.number);
        forms.replaceKey(name, form);
        // The rectangle's centre, from the sheet's bottom left.
        content += "q\n" + turn_about(turns, area.left + area.width / 2, sheet.length - (area.top + area.length / 2));
        content += helper.placeFormXObject(form, name, {-across / 2, -down / 2, across / 2, down / 2}, true, true, true);
        content += "Q\n";
    }
    page.replaceKey("/Contents", pdf.newStream(content));
    return page;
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

PdfWriteResult PdfDocument::write_pages(const std::vector<PdfPageCopy>& pages, const PdfBytes& sink,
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
                int rotation = right_angle(page_rotation(page) + 90LL * copy.quarter_turns);
                QPDFObjectHandle side_page = page;
                // A page that comes again, or turned, is a page object of
                // its own: the document's own stays as it is.
                if (!placed.insert(page.getObjGen()).second || rotation != page_rotation(page)) {
                    side_page = pdf.makeIndirectObject(page.shallowCopy());
                    side_page.replaceKey("/Rotate", QPDFObjectHandle::newInteger(rotation));
                }
                kids.push_back(side_page);
            }
        },
        sink, progress);
}

PdfWriteResult PdfDocument::write_sheets(const Paper& sheet, const std::vector<PdfSheetSide>& sides,
                                         const PdfBytes& sink, const PdfProgress& progress)
{
    return write_tree(
        [this, &sheet, &sides](QPDF& pdf, std::vector<QPDFObjectHandle>& kids) {
            // Each document page drawn once as a form XObject, however
            // often it is placed.
            std::map<int, QPDFObjectHandle> forms;
            auto form_of = [this, &forms](int number) {
                auto [at, added] = forms.try_emplace(number);
                if (added)
                    at->second = QPDFPageObjectHelper(state_->pages.at(static_cast<std::size_t>(number)))
                                     .getFormXObjectForPage();
                return at->second;
            };
            for (const PdfSheetSide& side : sides)
                kids.push_back(sheet_side(pdf, sheet, side, form_of));
        },
        sink, progress);
}

PdfWriteResult PdfDocument::write_tree(const PageMaker& make_pages, const PdfBytes& sink,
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
    } catch (const SinkRefused&) {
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
