/*
 * Builds a list row as a string of fixed width, starting from blanks and overwriting the fields in
 * place. Screen columns become string indexes, the title gives up cells to its document mark, and
 * the size and pages are set flush right. A time, size or page count that is not known leaves its
 * cells blank.
 */
#include "program/held_job_rows.h"

#include <algorithm>

#include "pagination/page_header.h"
#include "program/held_jobs_messages.h"
#include "program/held_jobs_screen.h"
#include "text/cp437.h"

namespace {

constexpr char title_cut_mark = '~';

// Cells of the row from the frame's inner edge: column c of the screen is
// index c - held_row_column.
std::size_t cell(int column) { return static_cast<std::size_t>(column - held_row_column); }

// Replaces as many cells as text has, so the row keeps its length as long as the text ends inside
// it.
void put(std::string& row, std::size_t at, const std::string& text)
{
    row.replace(at, text.size(), text);
}

// "[2/3]" for the second document of a job of three; empty for a job of one.
std::string document_mark(const HeldDocument& document)
{
    if (document.document_count < 2)
        return {};
    return "[" + std::to_string(document.document_number) + "/" + std::to_string(document.document_count) + "]";
}

}  // namespace

std::string held_size_text(std::int64_t bytes)
{
    constexpr std::int64_t kilobyte = 1024;
    constexpr std::int64_t megabyte = kilobyte * kilobyte;
    if (bytes < kilobyte)
        return std::to_string(std::max<std::int64_t>(bytes, 0)) + " B";
    // Whole kilobytes are rounded up: 1025 bytes give "2 KB".
    if (bytes < 10 * megabyte)
        return std::to_string((bytes + kilobyte - 1) / kilobyte) + " KB";
    // Tenths of a megabyte, rounded to the nearest: 11000000 bytes give 105, shown as "10.5 MB".
    const std::int64_t tenths = (bytes * 10 + megabyte / 2) / megabyte;
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " MB";
}

std::string held_document_row(const HeldDocument& document)
{
    std::string row(static_cast<std::size_t>(held_row_width), ' ');
    const std::string mark = document_mark(document);
    // The mark and the blank before it come out of the title's 36 cells: "[2/3]" leaves 30.
    const std::size_t title_width = static_cast<std::size_t>(held_title_width) - (mark.empty() ? 0 : mark.size() + 1);
    std::string title = cp437_fitted(held_document_name(document), title_width, title_cut_mark);
    if (!mark.empty())
        title += " " + mark;
    put(row, cell(held_title_column), title);
    if (document.when > 0)
        put(row, cell(held_when_column), header_date(document.when));
    if (document.bytes >= 0) {
        const std::string size = held_size_text(document.bytes);
        // The last character lands on the end column: "812 B" fills indexes 59 to 63, and index 63
        // is column 65.
        put(row, cell(held_size_end) + 1 - size.size(), size);
    }
    if (document.pages >= 0) {
        const std::string pages = std::to_string(document.pages);
        put(row, cell(held_pages_end) + 1 - pages.size(), pages);
    }
    return row;
}
