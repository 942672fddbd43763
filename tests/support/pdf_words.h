// PDFs read back with poppler and checked with qpdf: each page's size and
// its words with their boxes, the page count, the structure's errors.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// A word as pdftotext -bbox gives it: points from the page's top left; the
// box runs from the first glyph's origin to the last one's advance.
struct PdfWord {
    std::string text;  // UTF-8
    double x_min = 0;
    double y_min = 0;
    double x_max = 0;
    double y_max = 0;
};

struct PdfPage {
    double width = 0;
    double height = 0;
    std::vector<PdfWord> words;  // in pdftotext's reading order
};

// Every page of the PDF file. Throws std::runtime_error when pdftotext fails.
std::vector<PdfPage> read_pdf_words(const std::string& path);

// What pdfinfo says: the page count and the first page's size in points.
struct PdfInfo {
    int pages = 0;
    double width = 0;
    double height = 0;
};
PdfInfo read_pdf_info(const std::string& path);

// qpdf --check: empty when it finds neither error nor warning, else its
// report.
std::string qpdf_check_problems(const std::string& path);

// The PDF inside what a printer's device received (a PJL header may come
// first): from "%PDF-" to the end of the last "%%EOF" line; empty if none.
std::string pdf_in_job(std::string_view received);

// A program's exit status and what it wrote to standard output.
struct CommandOutput {
    int status = -1;  // exit status, -1 when it did not exit normally
    std::string out;
};
CommandOutput run_command(const std::vector<std::string>& argv);
