// The options' values, checked before anything is shown. A fault writes a
// message naming the value and ends the run with status 1.
#pragma once

// --media names a paper the print server knows. For a file of the sheets,
// sheet_paper becomes that paper, else the system's.
void check_media();
// --output: the file is neither the document nor a page file, its folder
// takes a new file, and the pages' font is there.
void check_output_file();
