// Where a page goes on the side of a sheet: a rectangle in fractions of the
// sheet's printable area (from its top left), and the page turned in
// quarter turns clockwise about the rectangle's centre. The whole sheet,
// upright, is what every page gets today; two pages a side, a back turned
// end over end or a copied page are other placements.
#pragma once

struct Placement {
    double left = 0;
    double top = 0;
    double width = 1;
    double height = 1;
    int quarter_turns = 0;  // 0 to 3

    bool operator==(const Placement&) const = default;
};

inline constexpr Placement whole_sheet{};
