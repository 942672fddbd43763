// The test sheets' pages written into the run's page files, as the split
// leaves a document's: the fronts in bifola.up, the backs in bifola.dwn,
// each page of the layout's length indexed in page_index, the lines and
// sheets counted. A page file that cannot be made or written ends the run.
#pragma once

// ink: what the large marks are drawn in (see test_pages.h).
void write_test_page_files(char ink);
