#include "printing/booklet_imposition.h"

#include <algorithm>

std::vector<BookletSheet> impose_booklet(int pages, int signature_sheets)
{
    std::vector<BookletSheet> sheets;
    const int sheets_needed = (std::max(pages, 0) + 3) / 4;
    const int per_signature = signature_sheets > 0 ? signature_sheets : std::max(sheets_needed, 1);
    sheets.reserve(static_cast<std::size_t>(sheets_needed));
    for (int first = 0; first < pages; first += 4 * per_signature) {
        // The signature's pages, padded: the last holds what is left.
        const int count = std::min(per_signature, (pages - first + 3) / 4) * 4;
        // A page of the signature by its number there; past the document, blank.
        auto page = [&](int local) { return first + local <= pages ? first + local : 0; };
        for (int k = 0; k < count / 4; ++k)
            sheets.push_back({{page(count - 2 * k), page(2 * k + 1)}, {page(2 * k + 2), page(count - 2 * k - 1)}});
    }
    return sheets;
}
