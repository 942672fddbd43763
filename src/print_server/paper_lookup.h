// Paper by name, as the print server knows it, and the system's own paper.
#pragma once

#include <string>

#include "paper/paper.h"

// The paper the print server names name: a PWG name ("iso_a5_148x210mm"),
// a legacy one ("iso-a4", "na-letter") or a PPD one ("A4", "Letter",
// "Legal", in any case: "a4", "LETTER"). No margins. False when none is
// known, or its size is not one a PDF page can have (nothing, or over 200
// inches).
bool paper_for_media(const std::string& name, Paper& paper);

// The system's paper (libpaper: PAPERSIZE, then the papersize file), else
// A4. No margins.
Paper system_paper();
