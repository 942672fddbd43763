// What the document is, found before the splash from its first bytes: a
// text, a PDF (read with qpdf there and then), or a kind of file that is
// plainly not text, which the run refuses.
#pragma once

#include <string>

// Reads the run's document's first bytes. A PDF is read into pdf_document:
// one that needs a password, that qpdf cannot read or recover, or that
// holds no page is refused, and so is one with --text. Empty when the run
// can go on, else the message that ends it, naming the document (and
// qpdf's reason, when it gave one). For a PostScript document Ghostscript
// is looked for (postscript_converter): its conversion comes after the splash.
std::string check_document();
