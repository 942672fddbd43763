#include "printing/booklet_imposition.h"

#include <algorithm>

int booklet_sheet_count(int pages) { return (std::max(pages, 0) + 3) / 4; }

BookletSheet booklet_sheet(int pages, int signature_sheets, int k)
{
    const int per_signature = signature_sheets > 0 ? signature_sheets : std::max(booklet_sheet_count(pages), 1);
    // The signature's first page, and its pages, padded: the last holds
    // what is left.
    const int first = k / per_signature * 4 * per_signature;
    const int count = std::min(per_signature, (pages - first + 3) / 4) * 4;
    k %= per_signature;
    // A page of the signature by its number there; past the document, blank.
    auto page = [&](int local) { return first + local <= pages ? first + local : 0; };
    return {{page(count - 2 * k), page(2 * k + 1)}, {page(2 * k + 2), page(count - 2 * k - 1)}};
}

std::vector<BookletSheet> impose_booklet(int pages, int signature_sheets)
{
    std::vector<BookletSheet> sheets;
    const int count = booklet_sheet_count(pages);
    sheets.reserve(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k)
        sheets.push_back(booklet_sheet(pages, signature_sheets, k));
    return sheets;
}
