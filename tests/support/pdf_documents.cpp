/*
 * Makes PDF documents for tests and reads PDFs back as page sizes, rotations and text. make_pdf
 * draws each page with the CUPS text filter and joins them with qpdf, while drawn_pdf builds its
 * bytes in memory through the program's own PdfSheets. read_pages gets its answers from pdfinfo
 * and pdftotext, and describe turns them into text for messages. A tool that fails raises
 * std::runtime_error.
 */
#include "support/pdf_documents.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <stdexcept>

#include "pdf/pdf_sheets.h"
#include "support/pdf_words.h"
#include "support/run_fixture.h"

namespace fs = std::filesystem;

namespace {

const char* texttopdf = "/usr/lib/cups/filter/texttopdf";
const char* generic_pdf_ppd = "/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd";

std::string joined(const std::vector<std::string>& argv)
{
    std::string text;
    for (const std::string& arg : argv)
        text += (text.empty() ? "" : " ") + arg;
    return text;
}

// One page of text drawn by the print server's text filter.
void draw_page(const std::string& path, const PageSpec& page, const std::string& text_file)
{
    write_file(text_file, page.text + "\n");
    // Options travel as one argument separated by spaces, for example "PageSize=A4 landscape".
    std::string options = "PageSize=" + page.paper + (page.landscape ? " landscape" : "");
    // env gives the filter its PPD and content type without touching the test's own environment.
    // The arguments follow the CUPS filter order: job id, user, title, copies, options, file.
    CommandOutput drawn = run_command({"env", std::string("PPD=") + generic_pdf_ppd, "CONTENT_TYPE=text/plain",
                                       texttopdf, "1", "test", "page", "1", options, text_file});
    // The output must also start as a PDF, since the exit status alone does not show that a page
    // was drawn.
    if (drawn.status != 0 || drawn.out.rfind("%PDF-", 0) != 0)
        throw std::runtime_error("texttopdf failed on " + text_file);
    write_file(path, drawn.out);
}

}  // namespace

// Accepts only the listed exit statuses; otherwise throws with the command line, the status and
// the output.
void run_checked(const std::vector<std::string>& argv, std::vector<int> statuses)
{
    CommandOutput result = run_command(argv);
    if (std::find(statuses.begin(), statuses.end(), result.status) == statuses.end())
        throw std::runtime_error(joined(argv) + " exited with " + std::to_string(result.status) + ": " + result.out);
}

void make_pdf(const std::string& path, const std::vector<PageSpec>& pages)
{
    // The pages are built beside the result: "/t/a.pdf" uses "/t/a.pdf.pages". That folder is
    // removed only at the end, so it remains when a step throws.
    fs::path parts = fs::path(path).parent_path() / (fs::path(path).filename().string() + ".pages");
    fs::create_directories(parts);
    std::vector<std::string> argv = {"qpdf", "--empty", "--pages"};
    for (std::size_t i = 0; i < pages.size(); ++i) {
        std::string page = (parts / (std::to_string(i + 1) + ".pdf")).string();
        draw_page(page, pages[i], (parts / (std::to_string(i + 1) + ".txt")).string());
        // The turned page goes to a second file and is then renamed over the first, so qpdf does
        // not write to the file it is reading. The plus sign adds the angle to the page's present
        // rotation.
        if (pages[i].rotate != 0) {
            std::string turned = page + ".turned.pdf";
            run_checked({"qpdf", page, "--rotate=+" + std::to_string(pages[i].rotate), turned});
            fs::rename(turned, page);
        }
        argv.push_back(page);
    }
    // Ends qpdf's list of pages; the argument after it is the output file.
    argv.push_back("--");
    argv.push_back(path);
    run_checked(argv, {0, 3});  // 3: qpdf succeeded with warnings
    fs::remove_all(parts);
}

std::string write_pdf_document(const fs::path& folder, const std::vector<PageSpec>& pages)
{
    const std::string path = (folder / "informe.pdf").string();
    make_pdf(path, pages);
    return path;
}

std::vector<PageSpec> numbered_pages(int count)
{
    std::vector<PageSpec> pages;
    for (int page = 1; page <= count; ++page)
        pages.push_back({"pagina " + std::to_string(page)});
    return pages;
}

std::string drawn_pdf(int count)
{
    std::string bytes;
    // The callback appends to bytes by reference, so bytes must be declared first and outlive
    // sheets. Returning true reports that the piece was taken.
    PdfSheets sheets([&bytes](std::string_view more) { bytes.append(more); return true; },
                     Paper{"na_letter_8.5x11in", 612, 792, 0, 0, 0, 0}, 40, 60, TextCoding::cp437);
    for (int page = 1; page <= count; ++page) {
        for (int line = 1; line <= 50; ++line)
            sheets.add_line("pagina " + std::to_string(page) + " linea " + std::to_string(line));
        sheets.end_page();
    }
    // The bytes are a complete document only once finish() has succeeded.
    if (!sheets.finish())
        throw std::runtime_error("cannot draw the PDF: " + sheets.error().reason);
    return bytes;
}

std::vector<PageSeen> read_pages(const std::string& path)
{
    // The page range makes pdfinfo print a size and a rotation for each page; the high upper bound
    // stands for the last page.
    CommandOutput info = run_command({"pdfinfo", "-f", "1", "-l", "100000", path});
    if (info.status != 0)
        throw std::runtime_error("pdfinfo could not read " + path);
    std::vector<PageSeen> pages;
    std::istringstream lines(info.out);
    for (std::string line; std::getline(lines, line);) {
        int number = 0;
        double width = 0, height = 0;
        int rotate = 0;
        // A size line opens a new entry and a rot line completes the latest one, so this relies on
        // the size coming first. Other lines match neither pattern and are skipped.
        if (std::sscanf(line.c_str(), "Page %d size: %lf x %lf", &number, &width, &height) == 3)
            pages.push_back({width, height, 0, {}});
        else if (std::sscanf(line.c_str(), "Page %d rot: %d", &number, &rotate) == 2 && !pages.empty())
            pages.back().rotate = rotate;
    }
    // One pdftotext run per page ties each text to its page without having to split on page
    // breaks.
    for (std::size_t i = 0; i < pages.size(); ++i) {
        std::string number = std::to_string(i + 1);
        CommandOutput text = run_command({"pdftotext", "-f", number, "-l", number, path, "-"});
        if (text.status != 0)
            throw std::runtime_error("pdftotext could not read page " + number + " of " + path);
        std::string& page_text = pages[i].text;
        page_text = text.out;
        // Only the page's own text: no blank lines nor page break at its end.
        while (!page_text.empty() && (page_text.back() == '\n' || page_text.back() == '\f'))
            page_text.pop_back();
    }
    return pages;
}

// An upright letter page reads as 612x792 r0 "pagina 1".
std::string describe(const PageSeen& page)
{
    std::ostringstream text;
    text << page.width << "x" << page.height << " r" << page.rotate << " \"" << page.text << "\"";
    return text.str();
}

// GoogleTest finds this overload by the argument's type and uses it to show a page in failure
// messages.
void PrintTo(const PageSeen& page, std::ostream* out)
{
    *out << describe(page);
}

// Each page starts on a new line; an empty list gives an empty string.
std::string describe(const std::vector<PageSeen>& pages)
{
    std::string text;
    for (const PageSeen& page : pages)
        text += "\n  " + describe(page);
    return text;
}
