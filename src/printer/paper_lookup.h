// Paper by name, as the print server knows it, and the system's own paper.
#pragma once

#include <string>

#include "printer/paper.h"

// The paper the print server names name: a PWG name ("iso_a5_148x210mm"),
// a legacy one ("iso-a4", "na-letter") or a PPD one ("A4", "Letter",
// "Legal"; "a4" and "letter" too). No margins. False when none is known.
bool paper_for_media(const std::string& name, Paper& paper);

// The system's paper (libpaper: PAPERSIZE, then the papersize file), else
// A4. No margins.
Paper system_paper();
