// The entry point and the order of the stages.
#pragma once

// Runs the whole program; every way out ends with end_program().
[[noreturn]] void run_program(int argc, char** argv);

// The run's last stage once the page files are made: the sides to the
// printer, or the sheets to the --output file; then the run's end as the
// printing chose it (ESC at a wait, or the finish).
[[noreturn]] void print_and_finish();

