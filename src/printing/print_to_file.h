// The sheets to a PDF file instead of the printer: front 1, back 1,
// front 2... in one pass, with the progress on the print image.
#pragma once

// Writes output_path from both page files and ends the run. No printer is
// asked for, no turn-over; an older file of that name is replaced only by
// a complete one.
[[noreturn]] void print_to_file();
