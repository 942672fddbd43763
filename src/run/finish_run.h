// The end of a run, called by the stages as well as the run sequence.
#pragma once

// Closes the files, deletes the page files this run created, says goodbye
// and ends the run (status 1 if an error was reported along the way).
[[noreturn]] void finish_run();
