// The options' values, checked before anything is shown, and what follows
// from them worked out once.
#pragma once

#include <string>

#include "run/run_state.h"

// --media names a paper the print server knows; --output's file is
// neither the document nor a page file, its folder takes a new file, and
// the pages' font is there; --booklet does not go with --text; the test
// sheets go to a printer, not to --output, and are their two sheets once
// each: no --booklet, --copies or --sheets. Empty when all is well, else
// the fault's text, naming the value.
std::string check_options(const RunOptions& options);

// The paper asked for, once the options are checked: the one --media
// names, else the system's.
void resolve_asked_paper(RunOptions& options);
