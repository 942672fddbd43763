// A PDF page as pdftoppm renders it, in grey, and how far apart two
// renderings are; and a PDF's pages turned half a turn by qpdf: for the
// tests of turned pages, which compare a page turned by the program with
// the upright one turned by another tool.
#pragma once

#include <string>
#include <vector>

#include "support/e2e_run.h"

// A page rendered in grey, one byte a pixel, row by row from the top left.
struct Grey {
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;
};

// Page `page` of the PDF held in pdf as pdftoppm renders it at 36 dots an
// inch, through files of dir named after name.
Grey rendered(const TempDir& dir, const std::string& pdf, int page, const std::string& name);

// The PDF held in pdf with its pages (or only page, when given) turned half
// a turn by qpdf (--rotate=+180), through files of dir named after name.
std::string turned_by_qpdf(const TempDir& dir, const std::string& pdf, const std::string& name, int page = 0);

// How far apart two renderings are: the ink of each quarter inch of one
// less that of the other, added up over the page, for each unit of ink of
// the second. A glyph a pixel off in one of them (the rasteriser snaps
// upright and turned glyphs to the pixels a little differently) counts
// for little; text where the other has none counts whole.
double difference(const Grey& a, const Grey& b);
