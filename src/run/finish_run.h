// The ends of a run, called by the stages as well as the run sequence.
// Each unwinds to main() through end_program().
#pragma once

#include <string_view>

// Closes the files, deletes the files this run listed, says goodbye and
// ends the run (status 1 if an error was reported along the way).
[[noreturn]] void finish_run();

// A fault that ends the run once it has begun making files: the message,
// then the finish (so the files go, "Listo jefe!", status 1).
[[noreturn]] void fail_run(std::string_view message);

// The user leaves (Q on the layout form, ESC at the printer wait): the
// screen cleared, the message, status 0. Page files already made stay;
// the run's copies of the document go.
[[noreturn]] void quit_run(std::string_view message);

// What a signal leaves to undo: the files this run made, deleted.
void remove_run_files();

// A run that ends before it has made any file: the message, the cursor
// shown again, the status.
[[noreturn]] void leave_run(std::string_view message, int status);
