// The print stage: fronts, turn-over, backs.
#pragma once

enum class PrintEnd {
    printed,  // every side went out: the run can finish
    escaped,  // ESC at a wait: the run ends there, the page files kept
};

// A fault ends the run from here, with its message.
PrintEnd print_both_sides();
