// Page selection benchmark: a generated PDF of many pages (2,000 by
// default) read once with libqpdf and its odd and its even pages copied
// into two PDFs, as the program makes the fronts' and the backs' jobs,
// timed against the qpdf program making the same two PDFs
// (`qpdf DOC --pages . 1-z:odd -- OUT`, then `:even`) in the same run,
// with the peak memory of each; once on the pages as cairo writes them,
// once on the same pages packed into object streams.
//
//   bifola-select-bench [PAGES] [DIRECTORY]
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_support.h"
#include "pdf/pdf_document.h"
#include "pdf/pdf_sheets.h"

namespace {

constexpr int runs = 5;

// Writes to the file, whole blocks at a time.
ByteSink file_sink(int fd)
{
    return [fd](std::string_view bytes) {
        while (!bytes.empty()) {
            ssize_t n = write(fd, bytes.data(), bytes.size());
            if (n <= 0)
                return false;
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
        return true;
    };
}

// A document of that many pages drawn by the program's own PDF pages:
// Letter, 60 lines of text a page, each page its own contents, one font
// for all. Meant to run inside run_stage().
double generate_pdf(const std::string& path, int pages)
{
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0)
        _exit(3);
    PdfSheets sheets(file_sink(fd), Paper{"na_letter_8.5x11in", 612, 792, 18, 36, 18, 36}, 80, 66,
                     TextCoding::cp437);
    for (int page = 1; page <= pages; ++page) {
        for (int line = 1; line <= 60; ++line)
            sheets.add_line("pagina " + std::to_string(page) + ", linea " + std::to_string(line) +
                            ": texto de prueba para la seleccion de paginas");
        sheets.end_page();
    }
    if (!sheets.finish() || close(fd) != 0)
        _exit(4);
    return 0;
}

// The document read once, then its odd pages into one PDF and its even
// pages into another: the seconds of it all. Meant to run inside run_stage().
double select_sides(const std::string& document, const std::string& odd, const std::string& even)
{
    return seconds_since([&] {
        PdfDocument pdf;
        if (pdf.open(UniqueFd(open(document.c_str(), O_RDONLY | O_CLOEXEC)), document) != PdfOpenResult::opened) {
            std::fprintf(stderr, "cannot read %s: %s\n", document.c_str(), pdf.reason().c_str());
            _exit(3);
        }
        for (int first : {0, 1}) {
            std::vector<PdfPageCopy> pages;
            for (int page = first; page < pdf.page_count(); page += 2)
                pages.push_back({page});
            const std::string& output = first == 0 ? odd : even;
            int fd = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (fd < 0 || pdf.write_pages(pages, file_sink(fd)) != PdfWriteResult::written || close(fd) != 0) {
                std::fprintf(stderr, "cannot write %s: %s\n", output.c_str(), pdf.reason().c_str());
                _exit(4);
            }
        }
    });
}

// The pages of a PDF as qpdf counts them.
std::string page_count(const std::string& path)
{
    std::string command = "qpdf --show-npages '" + path + "'";
    std::FILE* out = popen(command.c_str(), "r");
    char text[32] = "";
    if (out == nullptr || std::fgets(text, sizeof text, out) == nullptr)
        text[0] = '\0';
    if (out != nullptr)
        pclose(out);
    std::string count = text;
    while (!count.empty() && count.back() == '\n')
        count.pop_back();
    return count;
}

// Both ways on one document, in the same run, and what they made.
void compare(const std::string& what, const std::string& document, const std::string& directory)
{
    const std::string odd = directory + "bifola-bench-odd.pdf";
    const std::string even = directory + "bifola-bench-even.pdf";
    const std::string qpdf_odd = directory + "bifola-bench-qpdf-odd.pdf";
    const std::string qpdf_even = directory + "bifola-bench-qpdf-even.pdf";
    std::printf("%s: %s pages, %.1f MB\n", what.c_str(), page_count(document).c_str(), file_size(document) / 1e6);
    std::fflush(stdout);

    Measure ours = best_of(runs, [&] { return run_stage([&] { return select_sides(document, odd, even); }); });
    // qpdf's time is the two runs' together, its peak the higher of the two.
    Measure theirs = best_of(runs, [&] {
        Measure first = run_tool({"qpdf", document, "--pages", ".", "1-z:odd", "--", qpdf_odd}, "/dev/null");
        Measure second = run_tool({"qpdf", document, "--pages", ".", "1-z:even", "--", qpdf_even}, "/dev/null");
        return Measure{first.seconds + second.seconds, std::max(first.peak_kib, second.peak_kib)};
    });

    std::printf("  bifola (one read, both PDFs): %s; odd %s pages %.1f MB, even %s pages %.1f MB\n",
                describe(ours).c_str(), page_count(odd).c_str(), file_size(odd) / 1e6, page_count(even).c_str(),
                file_size(even) / 1e6);
    std::printf("  qpdf :odd then :even:         %s; odd %s pages %.1f MB, even %s pages %.1f MB\n",
                describe(theirs).c_str(), page_count(qpdf_odd).c_str(), file_size(qpdf_odd) / 1e6,
                page_count(qpdf_even).c_str(), file_size(qpdf_even) / 1e6);
    std::printf("  time bifola / qpdf: %.2f, peak memory bifola / qpdf: %.2f (best of %d runs each)\n",
                ours.seconds / theirs.seconds, static_cast<double>(ours.peak_kib) / theirs.peak_kib, runs);
    for (const std::string& file : {odd, even, qpdf_odd, qpdf_even})
        unlink(file.c_str());
}

}  // namespace

int main(int argc, char** argv)
{
    int pages = argc > 1 ? std::atoi(argv[1]) : 2000;
    const std::string directory = bench_directory(argc, argv);
    const std::string drawn = directory + "bifola-bench-pages.pdf";
    const std::string packed = directory + "bifola-bench-pages-packed.pdf";

    std::printf("documents in %s\n", directory.c_str());
    std::fflush(stdout);
    run_stage([&] { return generate_pdf(drawn, pages); });
    // The same pages as qpdf writes them with their objects in object
    // streams and a cross-reference stream, as many producers do today.
    run_tool({"qpdf", "--object-streams=generate", drawn, packed}, "/dev/null");
    compare("drawn by cairo, objects one by one", drawn, directory);
    compare("the same in object streams", packed, directory);
    for (const std::string& file : {drawn, packed})
        unlink(file.c_str());
    return 0;
}
