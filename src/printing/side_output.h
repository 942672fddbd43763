// Where the lines of a side go: to the printer as they are, or drawn as
// PDF pages for it. Faults are reported and end the run.
#pragma once

#include <memory>
#include <string_view>

#include "printer/printer.h"

class PdfSheets;

class SideOutput {
public:
    explicit SideOutput(JobFormat format);
    ~SideOutput();
    SideOutput(const SideOutput&) = delete;
    SideOutput& operator=(const SideOutput&) = delete;

    // One page-file line, its line feed included.
    void add_line(std::string_view line);
    // The page that the lines since the last one make is complete.
    void end_page();
    // A page that the page file does not hold: lines empty lines of text,
    // or a blank PDF page.
    void blank_page(int lines);
    // Completes the document; the job itself is left to the caller.
    void finish();

private:
    void check_sink();

    JobFormat format_;
    std::unique_ptr<PdfSheets> sheets_;
    bool sink_failed_ = false;
    bool closing_ = false;  // nothing more goes to the printer
};
