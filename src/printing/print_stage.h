// The print stage: fronts, turn-over, backs; and its steps, which the test
// sheets take too.
#pragma once

#include "printing/print_plan.h"

enum class PrintEnd {
    printed,  // every side went out: the run can finish
    escaped,  // ESC at a wait: the run ends there, the page files kept
};

// A fault ends the run from here, with its message.
PrintEnd print_both_sides();

// The print image for the side (the front's "1" or the back's "2"), up on
// the terminal before the printer is spoken to, which can take a while.
void show_side(bool front);
// Sends the plan's jobs, the first side's print image already up: the
// turn-over and a wait before each later job, and the shared-printer
// screen when other users' jobs printed meanwhile; ends once the last is
// sent, its progress seen and its state checked.
PrintEnd print_sides(const PrintPlan& plan);
