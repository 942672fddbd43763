// The plan in the tests' short notation: a page index of whole pages each
// at its own place, and a job's pages written as F1 (the first front), B2
// (the second back), P3 (a PDF document's third page) and -72 (a blank
// page of 72 lines), each marked when it is turned.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <variant>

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

// The jobs of the sheets asked for, as the run plans them: the sheets cut
// out of the index first.
inline PrintPlan plan_print(const PageIndex& pages, const PlanRequest& request, const SheetsAsked& asked = {})
{
    return plan_print(plan_sheets(pages, asked), request);
}

// A job's pages in short: F1 and B2 pages of index_of's page files, each
// checked to be whole; P3 the document's third page; a blank "-" with the
// empty lines it is (-72), or the document's page whose size it takes
// (-P5). After a page, "~" when it is
// turned half a turn on its whole sheet, "?" when it is placed any other
// way than upright on the whole sheet.
inline std::string pages_of(const PlannedJob& job)
{
    std::string text;
    for (const PlannedPage& page : job.pages) {
        if (!text.empty())
            text += ' ';
        if (const BlankPage* blank = std::get_if<BlankPage>(&page.kind)) {
            text += "-" + std::to_string(blank->lines);
        } else if (const DocumentBlank* sized = std::get_if<DocumentBlank>(&page.kind)) {
            text += "-P" + std::to_string(sized->size_of + 1);
        } else if (const DocumentPage* document_page = std::get_if<DocumentPage>(&page.kind)) {
            text += "P" + std::to_string(document_page->number + 1);
        } else {
            const FilePage& file_page = std::get<FilePage>(page.kind);
            const bool front = file_page.file == PageFile::fronts;
            text += (front ? "F" : "B") + std::to_string((file_page.offset - (front ? 0 : 500)) / 1000 + 1);
            EXPECT_EQ(file_page.lines, 72);
        }
        if (page.placement == half_turned(whole_sheet))
            text += "~";
        else if (page.placement != whole_sheet)
            text += "?";
    }
    return text;
}
