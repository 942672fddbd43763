// The grid of cells that every PDF page of the run is drawn on, so that a
// back's text lies behind its front's and every page has the same font.
#pragma once

// Reads both page files once and sets the setup's sheet_columns and sheet_lines: the
// layout's page, widened to the widest line of either file and lengthened
// to the lines a page of them holds. A page file that cannot be read ends
// the run.
void measure_sheet_grid();
