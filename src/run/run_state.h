// The state of one run, shared by the stages.
#pragma once

#include <cstdint>
#include <string>

#include "files/dos_file.h"
#include "printer/paper.h"

// Options.
enum class SideFormat { automatic, text, pdf };
extern SideFormat side_format;  // --text, --pdf; else by the destination
extern bool reverse_backs;      // --reverse-backs
extern std::string output_path; // --output: the sheets to a PDF file
extern std::string media_name;  // --media, as given
extern Paper sheet_paper;       // the paper the PDF pages are drawn for
extern int sheet_columns;       // the grid of cells of every PDF page,
extern int sheet_lines;         // from the page files

// Paths.
extern std::string document_path;
extern std::string aux_dir;        // prefix of the page-file names
extern std::string document_name;  // what the layout form shows of the path

// The document, open from the measuring pass to the finish.
extern DosTextReader document;
extern std::int16_t longest_line;  // longest line, its line feed included
// The measuring pass found valid UTF-8 with a byte above 0x7F: columns
// count characters, not bytes.
extern bool document_utf8;

// Run counters.
extern std::int64_t lines_written;   // lines written to both page files
extern std::int64_t lines_printed;   // lines sent to the printer
extern std::int32_t sheet_count;     // back pages written
extern std::int32_t sheets_remaining;
extern bool end_of_document;

// Set once an error message has been written: the run then ends with status 1.
extern bool run_failed;

std::string front_page_path();
std::string back_page_path();
