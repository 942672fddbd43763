// A PDF document read with qpdf, and new PDFs made of its own pages: the
// page objects written out with what they use (contents, fonts, images,
// their size and orientation) under a catalog that holds only them, never
// drawn again; or new sheets with the pages laid on them (a booklet's,
// document_sheets.h). What qpdf had to repair while reading is kept as
// warnings.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "files/unique_fd.h"
#include "paper/paper.h"
#include "pdf/byte_sink.h"
#include "pdf/document_sheets.h"

class QPDF;
class QPDFObjectHandle;

// How reading a PDF went.
enum class PdfOpenResult {
    opened,          // its pages can be copied (it may have been repaired: see warnings())
    needs_password,  // encrypted with a user password
    unreadable,      // qpdf could neither read nor recover it
    no_pages,        // read, but it holds no page
};

// One page of a new PDF: a copy of the document's page (from 0), or a
// blank page of that page's size and orientation; either turned by quarter
// turns clockwise on top of the page's own /Rotate.
struct PdfPageCopy {
    int number = 0;
    bool blank = false;
    int quarter_turns = 0;
};

// The share of the new PDF written so far, 0 to 100, as qpdf reports it.
using PdfProgress = std::function<void(int percent)>;

// How writing a new PDF went.
enum class PdfWriteResult {
    written,      // every byte went to the sink
    refused,      // the sink refused bytes: what it got is not a whole PDF
    failed,       // qpdf failed; reason() says why
    unreadable,   // the document could not be read as its pages were copied; reason() says why
    no_document,  // none is open
};

class PdfDocument {
public:
    PdfDocument();
    ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    // Reads the document from the descriptor (a file that can be read
    // from any place, kept open for the copies), named description in
    // qpdf's messages. Anything but opened leaves it closed, with
    // reason() saying why in qpdf's words.
    PdfOpenResult open(UniqueFd file, const std::string& description);
    bool is_open() const { return state_ != nullptr; }
    void close();

    int page_count() const;

    // Writes a PDF of the pages in order (a page may come more than once)
    // to the sink, reporting its progress. Anything but written leaves the
    // sink's bytes short of a PDF, or not the document's: a document that
    // could not be read as its pages were copied fails.
    PdfWriteResult write_pages(const std::vector<PdfPageCopy>& pages, const ByteSink& sink,
                               const PdfProgress& progress = {});
    // The same with a new sheet for each side, the placed pages laid on it
    // (document_sheets.h).
    PdfWriteResult write_sheets(const Paper& sheet, const std::vector<PdfSheetSide>& sides, const ByteSink& sink,
                                const PdfProgress& progress = {});

    // Why the last open or write failed, as qpdf put it.
    const std::string& reason() const { return reason_; }
    // What qpdf found wrong and repaired so far (reading is lazy: copying
    // pages may add to it; a copy that failed because the document could
    // not be read adds nothing), each as qpdf put it; taken off the list.
    std::vector<std::string> take_warnings();

private:
    struct State;
    // Makes the new PDF's pages, in order, in the document's own objects.
    using PageMaker = std::function<void(QPDF&, std::vector<QPDFObjectHandle>&)>;
    // Writes a PDF of the pages make_pages makes, under a catalog of their own.
    PdfWriteResult write_tree(const PageMaker& make_pages, const ByteSink& sink, const PdfProgress& progress);

    std::unique_ptr<State> state_;
    std::string reason_;
};
