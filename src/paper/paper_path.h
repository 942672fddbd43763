// The paper path: how a printer takes a printed stack back for the other
// side, as far as the backs must make up for it. Some printers need the
// backs last to first; some can only be reloaded end over end, so each back
// must be drawn turned half a turn.
#pragma once

struct PaperPath {
    bool reverse_backs = false;  // the backs last to first
    bool rotate_backs = false;   // each back turned 180 degrees (PDF pages only)

    bool operator==(const PaperPath&) const = default;
};
