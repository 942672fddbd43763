// The sheets a run prints: every one, or those from one number to another
// (--sheets=FROM-TO, --sheets=N), counted from 1 in the document's order.
#pragma once

#include <string>

struct SheetRange {
    int first = 0;  // 0: every sheet
    int last = 0;

    bool every_sheet() const { return first == 0; }
    bool operator==(const SheetRange&) const = default;
};

// "5-7", or "5" for a single sheet.
inline std::string sheet_range_text(const SheetRange& range)
{
    std::string text = std::to_string(range.first);
    return range.last == range.first ? text : text + "-" + std::to_string(range.last);
}
