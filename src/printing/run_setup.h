// What a run resolves once, before the first page goes out, and keeps for
// every side: for the printer, its destination, the format its jobs go out
// in, the papers and the paper path; for a file of the sheets, the paper
// as the printer path would draw it. Each part by one function, in that order.
#pragma once

// For the printer, once it is ready: the destination by name, the format,
// the papers, the paper path. A fault ends the run.
void resolve_run_setup();

// For a file of the sheets (--output): PDF pages for the default
// destination's paper and printable area, else for the paper asked for
// with the margins printers commonly report; a booklet's sheets landscape.
void resolve_file_setup();

// The grid of cells of every drawn PDF page, from the page files: only
// for pages that are drawn (PDF pages of a text), once the page files are
// written.
void resolve_sheet_grid();
