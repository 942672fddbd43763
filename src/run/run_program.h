// The entry point and the order of the stages.
#pragma once

// Runs the whole program; every way out ends with end_program().
[[noreturn]] void run_program(int argc, char** argv);

