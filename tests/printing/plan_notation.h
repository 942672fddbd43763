// The plan in the tests' short notation: a page index of whole pages each
// at its own place, and a job's pages written as F1 (the first front), B2
// (the second back), P3 (a PDF document's third page) and -72 (a blank
// page of 72 lines), each marked when it is turned.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "printing/print_plan.h"

// A page index of fronts and backs pages of 72 lines, each at its place.
inline PageIndex index_of(int fronts, int backs)
{
    PageIndex index;
    for (int page = 0; page < fronts; ++page)
        index.fronts.push_back({page * 1000, 72});
    for (int page = 0; page < backs; ++page)
        index.backs.push_back({page * 1000 + 500, 72});
    return index;
}

// A job's pages in short: F1 and B2 pages of index_of's page files, each
// checked to be whole; P3 the document's third page, checked to count one
// line; a blank "-" with the empty lines it is (-72), or, of none, the
// document's page whose size it takes (-P5). After a page, "~" when it is
// turned half a turn on its whole sheet, "?" when it is placed any other
// way than upright on the whole sheet.
inline std::string pages_of(const PlannedJob& job)
{
    std::string text;
    for (const PlannedPage& page : job.pages) {
        if (!text.empty())
            text += ' ';
        switch (page.source) {
        case PageSource::blank:
            text += page.lines > 0 ? "-" + std::to_string(page.lines) : "-P" + std::to_string(page.offset + 1);
            break;
        case PageSource::document:
            text += "P" + std::to_string(page.offset + 1);
            EXPECT_EQ(page.lines, 1);
            break;
        case PageSource::fronts:
        case PageSource::backs: {
            const bool front = page.source == PageSource::fronts;
            text += (front ? "F" : "B") + std::to_string((page.offset - (front ? 0 : 500)) / 1000 + 1);
            EXPECT_EQ(page.lines, 72);
            break;
        }
        }
        if (page.placement == half_turned(whole_sheet))
            text += "~";
        else if (page.placement != whole_sheet)
            text += "?";
    }
    return text;
}
