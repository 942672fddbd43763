// The entry point and the order of the stages.
#pragma once

// Runs the whole program; every way out ends with end_program().
[[noreturn]] void run_program(int argc, char** argv);

// Closes the files, deletes the page files this run created, says goodbye
// and ends the run (status 1 if an error was reported along the way).
[[noreturn]] void finish_run();
