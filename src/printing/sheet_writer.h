// What the pages of a job are written as, chosen once per run: the page
// files' text as it is, PDF pages drawn with cairo, or a PDF document's
// own pages copied with qpdf (document_writer.cpp). Each writes to a sink
// (the printer's job, the file of the sheets); a sink that refuses bytes
// is the caller's fault to report. What has gone out they tell to the
// run's observer of the sending (send_progress.h); they show nothing.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "pdf/byte_sink.h"
#include "pdf/placement.h"
#include "printing/print_plan.h"
#include "printing/send_progress.h"
#include "run/run_state.h"

// Called when the sink has refused bytes; ends the run.
using SinkRefused = std::function<void()>;

class SheetWriter {
public:
    virtual ~SheetWriter() = default;
    // One page-file line, its line feed included.
    virtual void add_line(std::string_view line) = 0;
    // The page that the lines since the last one make is complete; it goes
    // at the placement on the side being drawn.
    virtual void end_page(const Placement& placement) = 0;
    // A blank page of the plan: its lines of empty text, a blank drawn
    // page, or a blank page the size of the document's page at its offset.
    virtual void blank_page(const PlannedPage& page) = 0;
    // A page of the PDF document, copied at its placement. Only the writer
    // of a document's pages takes one (the plan gives no other writer any):
    // any other throws std::logic_error.
    virtual void copy_page(const PlannedPage& page);
    // The side is complete: the next page goes on a side of its own. The
    // side is told to the observer once it has gone out.
    virtual void end_side() = 0;
    // Completes the document: empty when all went out, else why drawing it
    // failed.
    virtual std::string finish() = 0;
};

// For the run's setup: a PDF document's pages copied; else by its
// format, text, or PDF on its paper and grid, the sheets upright or
// landscape.
std::unique_ptr<SheetWriter> make_sheet_writer(const RunSetup& setup, ByteSink sink, SinkRefused refused,
                                               SendProgress& progress);

// The run's PDF document's pages, copied into one PDF written whole by
// finish(), which tells each side and its pages to progress as its share
// of the PDF goes out; the sides of a booklet are sheets of the
// setup's paper (landscape when it says so), the pages placed on them. A sink that refuses bytes calls refused: what it got is
// short of a PDF. finish() gives qpdf's reason when it failed.
std::unique_ptr<SheetWriter> make_document_writer(const RunSetup& setup, ByteSink sink, SinkRefused refused,
                                                  SendProgress& progress);
