// A PDF page as pdftoppm renders it, in grey, and how far apart two
// renderings are: for the tests of turned pages, which compare a page
// with another turned half a turn.
#pragma once

#include <string>
#include <vector>

#include "support/e2e_run.h"

// A page rendered in grey, one byte a pixel, row by row from the top left.
struct Grey {
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;

    Grey turned() const { return {width, height, {pixels.rbegin(), pixels.rend()}}; }
};

// Page `page` of the PDF held in pdf as pdftoppm renders it at 36 dots an
// inch, through files of dir named after name.
Grey rendered(const TempDir& dir, const std::string& pdf, int page, const std::string& name);

// How far apart two renderings are: the ink of each quarter inch of one
// less that of the other, added up over the page, for each unit of ink of
// the second. A glyph a pixel off in one of them (the rasteriser snaps
// upright and turned glyphs to the pixels a little differently) counts
// for little; text where the other has none counts whole.
double difference(const Grey& a, const Grey& b);
