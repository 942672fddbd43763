// The print stage's ways out on a fault: the message, then the finish
// (the page files are deleted; the run ends with status 1, without "Ok").
#pragma once

#include <string>

// The printer refused the job or failed while it was being sent.
[[noreturn]] void printer_failed();
// A page file that could not be opened again or read to its end:
// "<what> <name> (<reason>)".
[[noreturn]] void page_file_failed(const std::string& what, const std::string& name, int error);
// The file of the sheets could not be written:
// "no puedo escribir <output_path> (<reason>)".
[[noreturn]] void output_file_failed(const std::string& reason);
