#include "run/booklet_imposition.h"

#include <algorithm>

int booklet_sheet_count(int pages) { return (std::max(pages, 0) + 3) / 4; }

namespace {

int sheets_per_signature(int pages, int signature_sheets)
{
    return signature_sheets > 0 ? signature_sheets : std::max(booklet_sheet_count(pages), 1);
}

// The pages of the signature that starts after page first, padded: the
// last holds what is left.
int signature_pages(int pages, int per_signature, int first)
{
    return std::min(per_signature, (pages - first + 3) / 4) * 4;
}

}  // namespace

BookletSheet booklet_sheet(int pages, int signature_sheets, int k)
{
    const int per_signature = sheets_per_signature(pages, signature_sheets);
    const int first = k / per_signature * 4 * per_signature;
    const int count = signature_pages(pages, per_signature, first);
    k %= per_signature;
    // A page of the signature by its number there; past the document, blank.
    auto page = [&](int local) { return first + local <= pages ? first + local : 0; };
    return {{page(count - 2 * k), page(2 * k + 1)}, {page(2 * k + 2), page(count - 2 * k - 1)}};
}

int booklet_sheet_of_page(int pages, int signature_sheets, int page)
{
    const int per_signature = sheets_per_signature(pages, signature_sheets);
    const int signature = (page - 1) / (4 * per_signature);
    const int first = signature * 4 * per_signature;
    const int count = signature_pages(pages, per_signature, first);
    // Sheet k carries 2k+1 and 2k+2 in the first half, count-2k-1 and
    // count-2k in the second.
    const int local = page - first;
    const int k = local <= count / 2 ? (local - 1) / 2 : (count - local) / 2;
    return signature * per_signature + k + 1;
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
