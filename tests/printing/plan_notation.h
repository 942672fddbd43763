// The plan in the tests' short notation: a page index of whole pages each
// at its own place, and a job's pages written as F1 (the first front), B2
// (the second back) and -72 (a blank page of 72 lines).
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

// The jobs of the sheets asked for, as the run plans them: the sheets cut
// out of the index first.
inline PrintPlan plan_print(const PageIndex& pages, const PlanRequest& request, const SheetsAsked& asked = {})
{
    return plan_print(plan_sheets(pages, asked), request);
}

// A job's pages in short, each page of a page file checked to be whole and
// on the whole sheet.
inline std::string pages_of(const PlannedJob& job)
{
    std::string text;
    for (const PlannedPage& page : job.pages) {
        if (!text.empty())
            text += ' ';
        if (const BlankPage* blank = std::get_if<BlankPage>(&page.kind)) {
            text += "-" + std::to_string(blank->lines);
            continue;
        }
        const FilePage& file_page = std::get<FilePage>(page.kind);
        bool front = file_page.file == PageFile::fronts;
        text += (front ? "F" : "B") + std::to_string((file_page.offset - (front ? 0 : 500)) / 1000 + 1);
        EXPECT_EQ(file_page.lines, 72);
        EXPECT_EQ(page.placement, whole_sheet);
    }
    return text;
}
