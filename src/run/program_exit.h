// Ending the program from any stage. The run unwinds to main(), so every
// resource is released on the way out and the terminal is restored.
#pragma once

struct ProgramExit {
    int status;
    int signal_number = 0;  // set when a signal ended the run
};

[[noreturn]] void end_program(int status);
