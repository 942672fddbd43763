// A sheet of paper and the printer's hardware margins on it.
#pragma once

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
