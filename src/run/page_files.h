// The two page files of a run, fronts (odd pages) and backs (even pages),
// as the split or the test sheets write them, and the index of their
// pages; the finish closes them.
#pragma once

#include <cstdint>
#include <vector>

#include "files/dos_file.h"

extern DosTextWriter front_page_file;
extern DosTextWriter back_page_file;

// Where each page of the page files starts and how many lines it holds,
// as the split wrote them, in order. For a PDF document, its own pages:
// the fronts its odd pages, the backs its even ones, each by its number
// from 0 in offset, one line each (the progress counts pages).
struct IndexedPage {
    std::int64_t offset = 0;
    int lines = 0;
};
struct PageIndex {
    std::vector<IndexedPage> fronts;
    std::vector<IndexedPage> backs;
};
extern PageIndex page_index;
