#pragma once

#include <string>

// Finds longest_line: the document read in pieces of at most 199
// characters, a piece ending after a line feed; then rewinds it. Sets
// document_utf8 when the text as read is valid UTF-8 with a byte above 0x7F:
// its characters are then UTF-8 characters, a leading byte-order mark none
// of them; else every byte is a character.
// False when the document could not be read to its end or rewound.
bool measure_document();

// What the layout form shows of a path: what follows its last "/".
std::string name_of_document(const std::string& path);
