// What the pages of a job are written as, chosen once per run: the page
// files' text as it is, or PDF pages drawn with cairo. Either writes to a
// sink (the printer's job, the file of the sheets); a sink that refuses
// bytes is the caller's fault to report.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "pdf/placement.h"
#include "run/run_state.h"

// Takes bytes in order; false once it can take no more.
using ByteSink = std::function<bool(std::string_view)>;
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
    // A page that no page file holds: lines empty lines of text, or nothing
    // drawn at the placement.
    virtual void blank_page(int lines, const Placement& placement) = 0;
    // The side is complete: the next page goes on a side of its own.
    virtual void end_side() = 0;
    // Completes the document: empty when all went out, else why drawing it
    // failed.
    virtual std::string finish() = 0;
};

// For the format of the run's setup: text, or PDF on its paper and grid,
// the sheets upright or landscape.
std::unique_ptr<SheetWriter> make_sheet_writer(const RunSetup& setup, ByteSink sink, SinkRefused refused);
