#pragma once

#include <string>

// Finds longest_line: the document read in pieces of at most 199
// characters, a piece ending after a line feed; then rewinds it.
// False when the document could not be read to its end or rewound.
bool measure_document();

// What the layout form shows of a path: what follows its last "/".
std::string name_of_document(const std::string& path);
