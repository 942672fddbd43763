// The words of the document check: why a document of a kind that is plainly
// not text is refused.
#pragma once

#include <string>

#include "files/document_kind.h"

// The refusal of a document of that kind, naming it by path: "<path> es
// una imagen PNG, no un texto ni un PDF"; for a compressed one, how to
// print it, with "ARCHIVO" in place of the path when it came down a pipe
// (piped). Empty for the kinds that are printed: text, PDF, PostScript.
std::string refused_kind_text(DocumentKind kind, const std::string& path, bool piped);
