// The words of the document check: what a refused document is.
#pragma once

#include <string_view>

#include "files/document_kind.h"

// The kind in words, for a message: "una imagen PNG", "PostScript"...
// Empty for text and PDF.
std::string_view kind_name(DocumentKind kind);
