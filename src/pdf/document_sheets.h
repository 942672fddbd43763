// New sheets with a PDF document's pages laid on them (a booklet's): each
// side a page of the sheet's size, as drawn, its margins bounding the
// printable area; each placed page the document page's form XObject,
// scaled to fit its rectangle, centred in it and turned, never drawn again.
#pragma once

#include <vector>

#include "paper/paper.h"
#include "pdf/placement.h"

class QPDF;
class QPDFObjectHandle;

// A page of the document (from 0) placed on a side of a sheet; a blank one
// leaves its place empty.
struct PdfPlacedPage {
    int number = 0;
    bool blank = false;
    Placement placement;
};

// A side of a sheet of new paper and the document's pages on it.
struct PdfSheetSide {
    std::vector<PdfPlacedPage> pages;
};

// Adds to kids a new page in pdf for each side, in order, with the pages
// (the document's, by number) placed on it. Each document page is made a
// form XObject once, however often it is placed.
void lay_sheet_sides(QPDF& pdf, const std::vector<QPDFObjectHandle>& pages, const Paper& sheet,
                     const std::vector<PdfSheetSide>& sides, std::vector<QPDFObjectHandle>& kids);
