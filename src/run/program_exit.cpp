/*
 * Throws the status as a ProgramExit, leaving its signal_number at 0.
 */
#include "run/program_exit.h"

void end_program(int status) { throw ProgramExit{status}; }
