/*
 * Passes PDFs held in memory through pdftoppm and qpdf and measures how far two rendered pages
 * differ. The files are named after name, so a second call of the same function with the same
 * directory and name reuses them. A tool's nonzero status is recorded as a test failure without
 * stopping the function.
 */
#include "rendered_page.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "support/pdf_words.h"
#include "support/run_fixture.h"

Grey rendered(const TempDir& dir, const std::string& pdf, int page, const std::string& name)
{
    const std::string pdf_path = (dir.path() / (name + ".pdf")).string();
    write_file(pdf_path, pdf);
    const std::string out = (dir.path() / name).string();
    const std::string number = std::to_string(page);
    // With -singlefile the output is out plus ".pgm", with no page number added, which is the name
    // read below.
    CommandOutput render = run_command({"pdftoppm", "-gray", "-r", "36", "-f", number, "-l", number, "-singlefile",
                                        pdf_path, out});
    EXPECT_EQ(render.status, 0) << name;
    // P5, the width and height, the largest value (255), one blank, the bytes.
    const std::string pgm = read_file(out + ".pgm");
    Grey grey;
    int largest = 0, used = 0;
    // %n isn't counted in sscanf's result, so 3 means a full header.
    if (std::sscanf(pgm.c_str(), "P5 %d %d %d%n", &grey.width, &grey.height, &largest, &used) != 3 ||
        largest != 255) {
        ADD_FAILURE() << name << ": not a grey map";
        return {};
    }
    // Skips exactly one blank, as the first pixels may themselves have the value of a blank.
    grey.pixels.assign(pgm.begin() + used + 1, pgm.end());
    EXPECT_EQ(grey.pixels.size(), static_cast<std::size_t>(grey.width) * grey.height) << name;
    return grey;
}

std::string turned_by_qpdf(const TempDir& dir, const std::string& pdf, const std::string& name, int page)
{
    const std::string upright = (dir.path() / (name + "-upright.pdf")).string();
    const std::string turned = (dir.path() / (name + "-turned.pdf")).string();
    write_file(upright, pdf);
    const std::string rotate = "--rotate=+180" + (page > 0 ? ":" + std::to_string(page) : std::string());
    CommandOutput turn = run_command({"qpdf", rotate, upright, turned});
    EXPECT_EQ(turn.status, 0) << name << ": " << turn.out;
    return read_file(turned);
}

double difference(const Grey& a, const Grey& b)
{
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
    if (a.pixels.size() != b.pixels.size() || a.pixels.empty())
        return 255;
    constexpr int block = 9;  // pixels at 36 dots an inch
    // Rounded up, so a partial block at the edge counts: 298 pixels make 34 blocks.
    const int across = (a.width + block - 1) / block;
    std::vector<double> ink((a.height + block - 1) / block * across);
    double b_ink = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * a.width + x;
            // Signed sums, so ink moved within a block cancels out; only ink crossing into another
            // block remains.
            ink[y / block * across + x / block] += b.pixels[at] - a.pixels[at];
            b_ink += 255 - b.pixels[at];
        }
    double apart = 0;
    for (double each : ink)
        apart += std::abs(each);
    // A blank first page against an inked second gives 1; with no ink in b the plain sum avoids
    // dividing by zero.
    return b_ink > 0 ? apart / b_ink : apart;
}
