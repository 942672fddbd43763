// The paper path of the run's destination: what the user's settings file
// remembers for it, read once when the destination is resolved, each part
// that an option gives (--reverse-backs, --no-rotate-backs...) taken from
// the option instead; and the test sheets' answer saved there.
#pragma once

#include <string>

#include "paper/paper_path.h"
#include "print_server/printer_backend.h"

// For the destination's jobs in that format. A file that cannot be read,
// or a damaged one, is a warning written after the run, naming the file
// and its first damaged line: nothing is remembered for this run, and the
// file stays as it is until the next save. Backs to be turned in a text
// job end the run with a message (the usual finish, status 1): only PDF
// pages can be turned.
PaperPath resolve_paper_path(const std::string& destination, JobFormat format);

// Saves the path for the destination, the rest of the file kept (a damaged
// line as a comment). Empty when saved, else the fault's text.
std::string remember_paper_path(const std::string& destination, const PaperPath& path);
