/*
 * Works out where text should lie on a printed side and compares that with the words read back
 * from a PDF. grid_on_sheet turns a position, a cell size and a turn into a frame of two vectors;
 * cells_box and box_on_sheet map cells or points through it to an upright box on the sheet. The
 * two expect functions match words by text and box, and report through gtest expectations, so one
 * call can report several faults.
 */
#include "support/booklet_pages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr double tolerance = 0.1;  // points

bool same_box(const PdfWord& word, const PaperArea& box)
{
    return std::abs(word.x_min - box.left) < tolerance && std::abs(word.y_min - box.top) < tolerance &&
           std::abs(word.x_max - (box.left + box.width)) < tolerance &&
           std::abs(word.y_max - (box.top + box.length)) < tolerance;
}

std::string describe(const PaperArea& box)
{
    return "(" + std::to_string(box.left) + ", " + std::to_string(box.top) + ")-(" +
           std::to_string(box.left + box.width) + ", " + std::to_string(box.top + box.length) + ")";
}

}  // namespace

CellFrame grid_on_sheet(double x, double y, double cell, double pitch, int quarter_turns)
{
    // Right, down, left, up, on a sheet whose y runs down.
    static const int across_x[4] = {1, 0, -1, 0};
    static const int across_y[4] = {0, 1, 0, -1};
    // The remainder of a negative number is negative in C++, hence the second step: -1 gives -1 +
    // 4 = 3, a quarter turn anticlockwise.
    const int turns = ((quarter_turns % 4) + 4) % 4;
    const double ux = across_x[turns], uy = across_y[turns];
    // One line down is a quarter turn on from one cell across: for turns = 1 the cells step (0,
    // cell) and the lines (-pitch, 0).
    return {x, y, ux * cell, uy * cell, -uy * pitch, ux * pitch};
}

PaperArea cells_box(const CellFrame& frame, int row, int column, int count)
{
    const double x0 = frame.x + column * frame.across_x + row * frame.down_x;
    const double y0 = frame.y + column * frame.across_y + row * frame.down_y;
    // The opposite corner. After a turn it may lie left of or above the first, so the box takes
    // the smaller coordinate and the absolute difference.
    const double x1 = frame.x + (column + count) * frame.across_x + (row + 1) * frame.down_x;
    const double y1 = frame.y + (column + count) * frame.across_y + (row + 1) * frame.down_y;
    return {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
}

PaperArea box_on_sheet(const CellFrame& frame, double x_min, double y_min, double x_max, double y_max)
{
    auto x = [&frame](double u, double v) { return frame.x + u * frame.across_x + v * frame.down_x; };
    auto y = [&frame](double u, double v) { return frame.y + u * frame.across_y + v * frame.down_y; };
    const double x0 = x(x_min, y_min), x1 = x(x_max, y_max), y0 = y(x_min, y_min), y1 = y(x_max, y_max);
    return {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
}

std::vector<PdfWord> words_in(const PdfPage& side, const PaperArea& area)
{
    std::vector<PdfWord> words;
    for (const PdfWord& word : side.words) {
        const double x = (word.x_min + word.x_max) / 2;
        const double y = (word.y_min + word.y_max) / 2;
        // Half-open edges give a word centred on the line between two adjoining areas to one of
        // them, never both.
        if (x >= area.left && x < area.left + area.width && y >= area.top && y < area.top + area.length)
            words.push_back(word);
    }
    return words;
}

void expect_numbered_lines(const std::vector<PdfWord>& words, const CellFrame& frame, int first_row, int first,
                           int last, const std::string& what)
{
    const int count = first == 0 ? 0 : last - first + 1;
    EXPECT_EQ(words.size(), static_cast<std::size_t>(2 * count)) << what << ": words that are not its lines";
    for (int line = first; count > 0 && line <= last; ++line) {
        const int row = first_row + line - first;
        const std::string number = std::to_string(line);
        const PaperArea label_box = cells_box(frame, row, 0, 5);
        const PaperArea number_box = cells_box(frame, row, 6, static_cast<int>(number.size()));
        // The predicate keeps its own copies, as the parameters of at are gone once it returns.
        auto at = [](std::string text, PaperArea box) {
            return [text, box](const PdfWord& word) { return word.text == text && same_box(word, box); };
        };
        EXPECT_NE(std::find_if(words.begin(), words.end(), at("linea", label_box)), words.end())
            << what << ": no \"linea\" of line " << line << " at " << describe(label_box);
        EXPECT_NE(std::find_if(words.begin(), words.end(), at(number, number_box)), words.end())
            << what << ": no " << number << " at " << describe(number_box);
    }
}

void expect_placed_page(const std::vector<PdfWord>& words, const PdfPage& page, const PagePlace& place,
                        const std::string& what)
{
    // One cell a point of the page.
    const CellFrame points = grid_on_sheet(place.x, place.y, place.scale, place.scale, place.quarter_turns);
    EXPECT_EQ(words.size(), page.words.size()) << what << ": not the page's words";
    // A word found is used up, so a word the page holds twice at one place must also be there
    // twice.
    std::vector<bool> matched(words.size());
    for (const PdfWord& word : page.words) {
        const PaperArea box = box_on_sheet(points, word.x_min, word.y_min, word.x_max, word.y_max);
        bool found = false;
        for (std::size_t at = 0; at < words.size() && !found; ++at) {
            if (!matched[at] && words[at].text == word.text && same_box(words[at], box))
                matched[at] = found = true;
        }
        EXPECT_TRUE(found) << what << ": no \"" << word.text << "\" at " << describe(box);
    }
}
