// What goes out of a job as it is sent, told to the one observer that
// keeps the count and shows it: the send loop tells of the page files'
// pages and lines, the writer of the sides (and of a PDF document's
// pages, which only it sees go out).
#pragma once

#include <cstdint>

class SendProgress {
public:
    virtual ~SendProgress() = default;
    // A page of a front (or of a back) starts going out.
    virtual void page_starts(bool on_back) = 0;
    // A line of a page file has gone out.
    virtual void line_out() = 0;
    // A page of the PDF document has gone out whole.
    virtual void document_page_out(bool on_back) = 0;
    // A side of a sheet has gone out.
    virtual void side_out() = 0;
};
