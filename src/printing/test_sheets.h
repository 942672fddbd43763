// bifola --test-sheets: the paper path found with two sheets. Their fronts,
// the turn-over as usual, their backs drawn with the paper path of the run
// (remembered for the destination, or as the options say); then a screen
// asks what came out, the answer corrects the paper path, which is saved
// for the destination, and the test may be printed again with it.
#pragma once

#include "printing/print_stage.h"

// Ends when the user is done (printed: the run finishes) or at ESC at a
// printer wait (escaped). A fault ends the run from here.
PrintEnd print_test_sheets();
