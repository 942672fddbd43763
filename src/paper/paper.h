// A sheet of paper and the printer's hardware margins on it; what of it
// can be printed, and the sheet turned a quarter.
#pragma once

#include <algorithm>
#include <string>

// Sizes in PostScript points (1/72 inch), margins measured from each edge.
struct Paper {
    std::string name;  // as the print server names it ("iso_a4_210x297mm")
    double width = 595.28;
    double length = 841.89;
    double left = 0;
    double bottom = 0;
    double right = 0;
    double top = 0;
};

// The print server measures paper in hundredths of a millimetre.
inline double points_from_hundredths_of_mm(int hundredths) { return hundredths * 72.0 / 2540.0; }

// The margin printers commonly report on every edge, a quarter of an inch
// (6.35 mm), as IPP Everywhere printers do: what a sheet drawn for no
// printer in particular keeps clear.
inline constexpr double common_printer_margin = 18;

// The paper with the common printer margin on each edge.
inline Paper with_common_margins(Paper paper)
{
    paper.left = paper.bottom = paper.right = paper.top = common_printer_margin;
    return paper;
}

// A rectangle on a sheet, in points from its top left.
struct PaperArea {
    double left = 0;
    double top = 0;
    double width = 0;
    double length = 0;
};

// What can be printed: the sheet inside the larger of each pair of opposite
// margins, centred on it, so a back's grid lies behind its front's; the
// whole sheet when the margins leave nothing.
inline PaperArea printable_area(const Paper& paper)
{
    const double side = std::max(paper.left, paper.right);
    const double end = std::max(paper.top, paper.bottom);
    const double width = paper.width - 2 * side;
    const double length = paper.length - 2 * end;
    if (width <= 0 || length <= 0)
        return {0, 0, paper.width, paper.length};
    return {side, end, width, length};
}

// The paper turned a quarter clockwise (landscape, for a portrait paper):
// its left edge on top.
inline Paper turned_paper(const Paper& paper)
{
    Paper turned = paper;
    turned.width = paper.length;
    turned.length = paper.width;
    turned.top = paper.left;
    turned.right = paper.top;
    turned.bottom = paper.right;
    turned.left = paper.bottom;
    return turned;
}
