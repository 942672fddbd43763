// The print stage: fronts, turn-over, backs; ends the run.
#pragma once

[[noreturn]] void print_both_sides();
