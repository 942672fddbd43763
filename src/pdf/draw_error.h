// Why PDF pages could not be drawn: what happened, with its details.
#pragma once

#include <string>

enum class DrawFault {
    none,
    font_missing,   // the system has no such font (font: its family)
    font_unusable,  // cairo cannot use the font found (font, reason: cairo's)
    sink_refused,   // what the pages were written to took no more
    cairo_failed,   // cairo failed to draw them (reason: cairo's)
};

struct DrawError {
    DrawFault fault = DrawFault::none;
    std::string font;
    std::string reason;

    bool operator==(const DrawError&) const = default;
};
