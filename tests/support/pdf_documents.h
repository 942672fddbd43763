// PDF documents for the tests, made by other producers than the program:
// the print server's text filter (texttopdf of cups-filters) draws each
// page, `qpdf --empty --pages` puts them together and qpdf turns, locks
// or empties them; or, many pages at once, by the program's own pages. And what a PDF holds page by page, read back with
// poppler: each page's text, size and turn.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

// One page of a document to make: its text, on a paper the text filter
// knows ("Letter", "A4", "A5", "Legal"), upright or landscape (drawn
// across the long side), then turned by rotate degrees (its /Rotate).
struct PageSpec {
    std::string text;
    std::string paper = "Letter";
    bool landscape = false;
    int rotate = 0;
};

// Writes a PDF of those pages at path. Throws std::runtime_error when a
// tool fails.
void make_pdf(const std::string& path, const std::vector<PageSpec>& pages);

// Writes a PDF of those pages as informe.pdf in folder, as make_pdf();
// its path.
std::string write_pdf_document(const std::filesystem::path& folder, const std::vector<PageSpec>& pages);

// Pages "pagina 1" to "pagina count" on Letter.
std::vector<PageSpec> numbered_pages(int count);

// The bytes of a PDF of count Letter pages drawn by the program's own PDF
// pages (pdf/pdf_sheets.h), page N a column of lines "pagina N linea L":
// some 3 KB a page, each with its own contents.
std::string drawn_pdf(int count);

// Runs a command; throws std::runtime_error, naming it, unless it exits
// with one of the statuses given.
void run_checked(const std::vector<std::string>& argv, std::vector<int> statuses = {0});

// A page as a reader shows it: pdfinfo's size (points, before the turn)
// and turn, and pdftotext's text of that page alone.
struct PageSeen {
    double width = 0;
    double height = 0;
    int rotate = 0;
    std::string text;

    bool operator==(const PageSeen&) const = default;
};
std::vector<PageSeen> read_pages(const std::string& path);
// "612x792 r0 "pagina 1"", for messages.
std::string describe(const PageSeen& page);
void PrintTo(const PageSeen& page, std::ostream* out);
std::string describe(const std::vector<PageSeen>& pages);
