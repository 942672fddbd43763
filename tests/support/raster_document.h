// Raster documents as a printer that takes only raster receives them, PWG
// raster (image/pwg-raster) or Apple raster (image/urf), read back with
// libcups, which reads either: each page's header and where its ink lies.
#pragma once

#include <string>
#include <vector>

struct RasterPage {
    unsigned width = 0;   // pixels
    unsigned height = 0;  // pixels
    unsigned x_resolution = 0, y_resolution = 0;  // dots per inch
    unsigned page_width = 0, page_length = 0;     // points
    unsigned duplex = 0;  // the header's Duplex: non-zero for a two-sided job
    // The box around every dark pixel, in points from the page's top left;
    // blank when no pixel is dark.
    bool blank = true;
    double ink_left = 0, ink_top = 0, ink_right = 0, ink_bottom = 0;
};

struct RasterDocument {
    // The file's first four bytes: "RaS2" for PWG raster, "UNIR" for Apple
    // raster.
    std::string sync_word;
    std::vector<RasterPage> pages;
};

// Throws std::runtime_error when the file cannot be read as raster or its
// pixels are of a kind this reader does not know (chunky 1- or 8-bit grey,
// black or RGB are).
RasterDocument read_raster(const std::string& path);
