// The choice of a held document on the list of bifola --jobs.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "print_server/held_jobs.h"

// Shows the list of documents (at least one), the queues they are held on
// and the printer the chosen one is to print on, and waits: Up and Down
// (Home, End, Page Up, Page Down) move the choice, the rows out of sight
// following it; Enter takes the chosen document, ESC leaves. The index of
// the document taken; none on ESC.
std::optional<std::size_t> choose_held_document(const std::vector<HeldDocument>& documents,
                                                const std::string& queues, const std::string& printer);
