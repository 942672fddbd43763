// The split of a PDF document: no page files, only its pages counted into
// fronts and backs on the split screen.
#pragma once

// Records the run's PDF document's pages in page_index, the odd ones the
// fronts and the even ones the backs, and shows its number of pages where
// a text's split shows its lines ("Lineas :") and the sheets they take,
// one for each front, where it shows its back pages ("Paginas :").
void split_pdf_document();
