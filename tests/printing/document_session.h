// What the end-to-end tests of PDF documents share: the program run on a
// PDF document made in the test, the way through its screens (no layout
// form: the split screen follows the splash at once), and what each side's
// job should hold, page by page, as the document holds it.
#pragma once

#include <string>
#include <vector>

#include "print_session.h"  // document_run, pass_splash
#include "support/e2e_run.h"
#include "support/pdf_documents.h"
#include "support/terminal_session.h"

// From the splash to the end: a key at each prompt, the turn-over only
// when there are backs; exit 0, and never a layout form.
void print_document(TerminalSession& session, bool backs);

// What a side should hold: the document's pages by their numbers from 1;
// -n for a blank page the size of page n.
using Side = std::vector<int>;

// Those pages as the document holds them, each turned by turn degrees on
// top of its own /Rotate.
std::vector<PageSeen> expected_side(const std::vector<PageSeen>& document, const Side& side, int turn = 0);

// Each page's text, in order.
std::vector<std::string> texts_of(const std::vector<PageSeen>& pages);

// The PDF in what a printer received for a side, in a file of dir named
// name, checked by qpdf; its path.
std::string side_file(const std::string& received, const TempDir& dir, const std::string& name);

// Five pages of other sizes and orientations: Letter, A4 landscape, A5,
// Letter turned a quarter by its /Rotate, Legal.
std::vector<PageSpec> mixed_pages();
// Seven pages, four sheets, each page another size or turn than its
// neighbours: the mixed five, A4, and A5 across.
std::vector<PageSpec> seven_pages();
