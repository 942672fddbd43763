// The split of a PDF document: no page files, only its pages counted into
// fronts and backs on the split screen.
#pragma once

// Records the run's PDF document's pages in page_index, the odd ones the
// fronts and the even ones the backs; lines_written becomes its number of
// pages (the split screen's "Lineas :") and sheet_count the sheets they
// take, one for each front ("Paginas :").
void split_pdf_document();
