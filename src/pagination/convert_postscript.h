// A PostScript document made into a PDF by Ghostscript, on the split
// screen, before its pages are counted like any PDF document's.
#pragma once

// Converts the run's PostScript document into a private file of the run
// (deleted at the finish) and opens that in pdf_document. ESC stops the
// conversion and ends the run, as a signal does; a conversion that fails
// ends it with Ghostscript's reason.
void convert_postscript_document();
