// Which pages a booklet's sheets carry, so that the folded stack reads in
// order: pure arithmetic on page numbers. Each signature (a stack of
// sheets folded on its own) holds four pages a sheet, padded with blank
// pages at its end; the sheets of every signature follow in order.
#pragma once

#include <vector>

// The two halves of a side of a sheet turned landscape, left and right:
// page numbers from 1, 0 for a blank page that pads the signature.
struct BookletSide {
    int left = 0;
    int right = 0;

    bool operator==(const BookletSide&) const = default;
};

struct BookletSheet {
    BookletSide front;
    BookletSide back;

    bool operator==(const BookletSheet&) const = default;
};

// The sheets for pages pages in signatures of signature_sheets sheets (0:
// one signature of every sheet). Within a signature of P pages (what it
// holds, padded to a multiple of 4), its sheet k (from 0) carries on its
// front page P-2k on the left and 2k+1 on the right, and on its back 2k+2
// on the left and P-2k-1 on the right, each counted from the signature's
// first page. No pages, no sheets.
std::vector<BookletSheet> impose_booklet(int pages, int signature_sheets);
// The same one sheet at a time: how many there are, and sheet k (from 0,
// below that count) of them.
int booklet_sheet_count(int pages);
BookletSheet booklet_sheet(int pages, int signature_sheets, int k);
// The other way: the sheet (from 1) that page page (from 1 to pages)
// lands on.
int booklet_sheet_of_page(int pages, int signature_sheets, int page);
