/*
 * Reads a raster file through libcups, page by page, into sizes, resolutions and the box around
 * the ink. The sync word is taken from the raw file first, then the same descriptor is rewound and
 * given to libcups. For each header, the page's lines are read in order and a pixel test chosen
 * from that header finds the dark ones. Pixels must be read in full before the next header, as
 * both come from one stream.
 */
#include "support/raster_document.h"

#include <cups/raster.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

#include "files/unique_fd.h"

namespace {

// Whether pixel x of a line is dark: black ink set, or a light value low.
class DarkPixel {
public:
    // Settles once a page how pixels are read, and throws for layouts the test below could not
    // judge. One bit a colour is taken only when the whole pixel is one bit, so 1-bit RGB is
    // refused.
    explicit DarkPixel(const cups_page_header2_t& header)
        : bits_(header.cupsBitsPerColor), bytes_per_pixel_(header.cupsBitsPerPixel / 8)
    {
        switch (header.cupsColorSpace) {
        case CUPS_CSPACE_K:
            ink_is_high_ = true;
            break;
        case CUPS_CSPACE_W: case CUPS_CSPACE_SW: case CUPS_CSPACE_RGB: case CUPS_CSPACE_SRGB:
        case CUPS_CSPACE_ADOBERGB:
            ink_is_high_ = false;
            break;
        default:
            throw std::runtime_error("raster colour space " + std::to_string(header.cupsColorSpace) +
                                     " not read here");
        }
        bool known_bits = bits_ == 8 || (bits_ == 1 && header.cupsBitsPerPixel == 1);
        if (header.cupsColorOrder != CUPS_ORDER_CHUNKED || !known_bits)
            throw std::runtime_error("raster of " + std::to_string(header.cupsBitsPerPixel) +
                                     " bits a pixel not read here");
    }

    // The byte that fills a line of paper with nothing on it.
    unsigned char paper_byte() const { return ink_is_high_ ? 0x00 : 0xFF; }

    // One-bit pixels are packed from the high bit down: x = 10 is in byte 1, shifted right by 5.
    // An 8-bit pixel is judged by its first byte alone, with 128 and above as high; in RGB that
    // byte is red.
    bool operator()(const unsigned char* line, unsigned x) const
    {
        bool high = bits_ == 1 ? (line[x / 8] >> (7 - x % 8)) & 1 : line[x * bytes_per_pixel_] >= 128;
        return high == ink_is_high_;
    }

private:
    unsigned bits_;
    unsigned bytes_per_pixel_;
    bool ink_is_high_ = false;
};

RasterPage read_page(cups_raster_t* raster, const cups_page_header2_t& header)
{
    RasterPage page;
    page.width = header.cupsWidth;
    page.height = header.cupsHeight;
    page.x_resolution = header.HWResolution[0];
    page.y_resolution = header.HWResolution[1];
    page.page_width = header.PageSize[0];
    page.page_length = header.PageSize[1];
    page.duplex = header.Duplex;
    DarkPixel dark(header);
    std::vector<unsigned char> line(header.cupsBytesPerLine);
    // Comparing whole lines with this one skips empty lines without testing each pixel.
    const std::vector<unsigned char> paper(header.cupsBytesPerLine, dark.paper_byte());
    // The box starts inside out, so the first dark pixel sets all four sides.
    unsigned left = page.width, right = 0, top = page.height, bottom = 0;
    for (unsigned y = 0; y < page.height; ++y) {
        if (cupsRasterReadPixels(raster, line.data(), header.cupsBytesPerLine) != header.cupsBytesPerLine)
            throw std::runtime_error("raster page cut short at line " + std::to_string(y));
        if (line == paper)
            continue;
        for (unsigned x = 0; x < page.width; ++x) {
            if (!dark(line.data(), x))
                continue;
            left = std::min(left, x);
            // Right and bottom lie one past the last dark pixel, so the box covers that pixel in
            // full. With the last dark pixel at x = 299 and 300 dpi, the right side is 300 * 72 /
            // 300 = 72 points.
            right = std::max(right, x + 1);
            top = std::min(top, y);
            bottom = y + 1;
        }
    }
    if (bottom > 0) {
        page.blank = false;
        page.ink_left = left * 72.0 / page.x_resolution;
        page.ink_right = right * 72.0 / page.x_resolution;
        page.ink_top = top * 72.0 / page.y_resolution;
        page.ink_bottom = bottom * 72.0 / page.y_resolution;
    }
    return page;
}

}  // namespace

RasterDocument read_raster(const std::string& path)
{
    UniqueFd file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file.valid())
        throw std::runtime_error("cannot open " + path);
    RasterDocument document;
    char sync[4] = {};
    // Rewound after the four bytes, because libcups must read the sync word itself to tell the
    // format.
    if (::read(file.get(), sync, sizeof sync) != sizeof sync || ::lseek(file.get(), 0, SEEK_SET) != 0)
        throw std::runtime_error("cannot read " + path);
    document.sync_word.assign(sync, sizeof sync);
    // Declared after the descriptor, so the raster stream is closed before the file under it, also
    // when a page throws.
    std::unique_ptr<cups_raster_t, void (*)(cups_raster_t*)> raster(cupsRasterOpen(file.get(), CUPS_RASTER_READ),
                                                                   cupsRasterClose);
    if (!raster)
        throw std::runtime_error(path + " is not raster: " + cupsRasterErrorString());
    cups_page_header2_t header;
    while (cupsRasterReadHeader2(raster.get(), &header))
        document.pages.push_back(read_page(raster.get(), header));
    return document;
}
