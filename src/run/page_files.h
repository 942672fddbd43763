// The two page files of a run, fronts (odd pages) and backs (even pages),
// as the split or the test sheets write them, and the index of their
// pages; the finish closes them.
#pragma once

#include "files/dos_file.h"
#include "run/page_list.h"

extern DosTextWriter front_page_file;
extern DosTextWriter back_page_file;

// Where each page of the page files starts and how many lines it holds,
// as the split wrote them, in order. For a PDF document, its own pages:
// the fronts its odd pages, the backs its even ones, each by its number
// from 0 in offset, one line each (the progress counts pages). Each list
// packed (run/page_list.h).
struct PageIndex {
    PageList fronts;
    PageList backs;
};
extern PageIndex page_index;
