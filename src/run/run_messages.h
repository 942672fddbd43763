// The run's own words, each a whole sentence made here alone.
#pragma once

#include <string>
#include <vector>

// What qpdf repaired in the PDF document: "qpdf reparo el PDF <path>
// (<the first three repairs>; y 2 mas)".
std::string repairs_text(const std::string& document_path, const std::vector<std::string>& repairs);
