// Where a page goes on the side of a sheet: a rectangle in fractions of the
// sheet's printable area (from its top left), and the page turned in
// quarter turns clockwise about the rectangle's centre. The page keeps its
// own shape: scaled to fit the rectangle (turned, it lies across it) and
// centred in it. The whole sheet, upright, is what a page one a side gets;
// a half of a booklet's sheet or a back turned end over end are other
// placements.
#pragma once

#include "paper/paper.h"

struct Placement {
    double left = 0;
    double top = 0;
    double width = 1;
    double height = 1;
    int quarter_turns = 0;  // 0 to 3

    bool operator==(const Placement&) const = default;
};

inline constexpr Placement whole_sheet{};

// Quarter turns clockwise as 0 to 3, whatever their count.
constexpr int clockwise_turns(long long quarter_turns)
{
    return static_cast<int>(((quarter_turns % 4) + 4) % 4);
}

// The placement once the whole side it stands on is turned half a turn
// (end over end): the rectangle goes to the opposite corner of the side and
// the page turns with it. Twice is the placement itself.
constexpr Placement half_turned(const Placement& placement)
{
    return {1 - placement.left - placement.width, 1 - placement.top - placement.height, placement.width,
            placement.height, (placement.quarter_turns + 2) % 4};
}

// The placement's rectangle within a sheet's printable area.
inline PaperArea placed_area(const PaperArea& area, const Placement& placement)
{
    return {area.left + placement.left * area.width, area.top + placement.top * area.length,
            placement.width * area.width, placement.height * area.length};
}

// The room a page turned so many quarters has in its rectangle: across
// and down the page itself (a quarter turn lies it across).
struct TurnedRoom {
    double across = 0;
    double down = 0;
};
inline TurnedRoom turned_room(const PaperArea& area, int turns)
{
    return turns % 2 ? TurnedRoom{area.length, area.width} : TurnedRoom{area.width, area.length};
}
