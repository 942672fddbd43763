// The rows of the held jobs' list: each document of a held job as one row
// of the screen, in code page 437.
#pragma once

#include <cstdint>
#include <string>

#include "print_server/held_jobs.h"

// The size in bytes as the list shows it: "812 B", "12 KB", "3.4 MB".
std::string held_size_text(std::int64_t bytes);

// The document's row, held_row_width cells: its name (cut with '~' to its
// width, and "[2/3]" after it for the second document of a job of three),
// when it was sent, its size and its pages where the server knows them.
std::string held_document_row(const HeldDocument& document);
