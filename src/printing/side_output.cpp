#include "printing/side_output.h"

#include <algorithm>

#include "layout/page_layout.h"
#include "printer/pdf_sheets.h"
#include "printing/print_failure.h"
#include "run/run_state.h"

SideOutput::SideOutput(JobFormat format) : format_(format)
{
    if (format_ != JobFormat::pdf)
        return;
    auto sink = [this](std::string_view bytes) {
        if (closing_ || sink_failed_)
            return false;
        sink_failed_ = !printer_stream_write(bytes);
        return !sink_failed_;
    };
    // The layout's grid at least, should the run not have measured its own.
    sheets_ = std::make_unique<PdfSheets>(sink, run_setup.sheet_paper,
                                          std::max<int>(run_setup.sheet_columns, page_layout.page_width),
                                          std::max<int>(run_setup.sheet_lines, page_layout.page_length),
                                          document_utf8 ? TextCoding::utf8 : TextCoding::cp437);
}

// A run that ends half-way through the side leaves the job to be cancelled:
// the rest of the document does not go out.
SideOutput::~SideOutput()
{
    closing_ = true;
}

void SideOutput::check_sink()
{
    if (sink_failed_)
        printer_failed();
}

void SideOutput::add_line(std::string_view line)
{
    if (!sheets_) {
        if (!printer_stream_write(line))
            printer_failed();
        return;
    }
    if (line.ends_with('\n'))
        line.remove_suffix(1);
    sheets_->add_line(line);
    check_sink();
}

void SideOutput::end_page()
{
    if (!sheets_)
        return;
    sheets_->end_page();
    check_sink();
}

void SideOutput::blank_page(int lines)
{
    if (sheets_) {
        end_page();
        return;
    }
    for (int line = 0; line < lines; ++line)
        add_line("\n");
}

void SideOutput::finish()
{
    if (!sheets_ || sheets_->finish())
        return;
    check_sink();
    pdf_failed("error al dibujar las paginas: " + sheets_->error_text());
}
