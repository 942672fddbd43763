// The sheets to a PDF file instead of the printer: front 1, back 1,
// front 2... in one pass, with the progress on the print image.
#pragma once

// Writes the --output file from both page files. No printer is asked
// for, no turn-over; an older file of that name is replaced only by a
// complete one. A fault ends the run from here, with its message.
void print_to_file();
