// Rendering benchmark: a generated document of short lines split into its
// page files, and the pages drawn as a PDF (fronts and backs in sheet
// order), timed against the print server's own text filter on the same
// document in the same run, with peak memory at two sizes.
//
//   bifola-render-bench [MEGABYTES] [DIRECTORY]
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench_support.h"
#include "run/page_layout.h"
#include "pdf/pdf_sheets.h"
#include "printing/print_messages.h"
#include "run/run_state.h"

namespace {

const char* texttopdf = "/usr/lib/cups/filter/texttopdf";
const char* generic_pdf_ppd = "/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd";

// A4 with the margins of the generic PDF printer's A4.
Paper bench_paper()
{
    Paper paper;
    paper.name = "iso_a4_210x297mm";
    paper.left = paper.right = 18;
    paper.top = paper.bottom = 36;
    return paper;
}

// Feeds one page of a page file; false when the file has no page left.
bool render_page(std::FILE* file, PdfSheets& sheets, char*& line, std::size_t& capacity)
{
    int count = 0;
    for (; count < page_layout.page_length; ++count) {
        ssize_t length = getline(&line, &capacity, file);
        if (length < 0)
            break;
        while (length > 0 && (line[length - 1] == '\n' || line[length - 1] == '\r'))
            --length;
        sheets.add_line({line, static_cast<std::size_t>(length)});
    }
    if (count == 0)
        return false;
    sheets.end_page();
    return true;
}

// Both page files drawn into output, front 1, back 1, front 2...; the
// drawing's own seconds. Meant to run inside run_stage().
double render_only(const std::string& directory, const std::string& output)
{
    int fd = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::FILE* fronts = std::fopen((directory + "bifola.up").c_str(), "rb");
    std::FILE* backs = std::fopen((directory + "bifola.dwn").c_str(), "rb");
    if (fd < 0 || !fronts || !backs)
        _exit(3);
    ByteSink sink = [fd](std::string_view bytes) {
        return write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    };
    long pages = 0;
    double seconds = seconds_since([&] {
        PdfSheets sheets(sink, bench_paper(), page_layout.page_width, page_layout.page_length,
                         TextCoding::cp437);
        char* line = nullptr;
        std::size_t capacity = 0;
        for (; render_page(fronts, sheets, line, capacity); ++pages)
            pages += render_page(backs, sheets, line, capacity) ? 1 : 0;
        std::free(line);
        if (!sheets.finish()) {
            std::fprintf(stderr, "render: %s\n", draw_error_text(sheets.error()).c_str());
            _exit(4);
        }
    });
    std::printf("  (render drew %ld pages)\n", pages);
    std::fflush(stdout);
    return seconds;
}

struct RenderRun {
    Measure render;
    long pdf_bytes = 0;
};

RenderRun split_and_render(const std::string& document_file, const std::string& directory,
                           const std::string& output)
{
    std::fflush(stdout);  // before the children's own lines
    run_stage([&] { return split_only(document_file, directory); });
    RenderRun run;
    run.render = run_stage([&] { return render_only(directory, output); });
    run.pdf_bytes = file_size(output);
    return run;
}

}  // namespace

int main(int argc, char** argv)
{
    long long megabytes = argc > 1 ? std::atoll(argv[1]) : 20;
    const std::string directory = bench_directory(argc, argv);
    std::string document_file = directory + "bifola-bench-document.txt";
    std::string render_output = directory + "bifola-bench-render.pdf";
    std::string texttopdf_output = directory + "bifola-bench-texttopdf.pdf";
    DrawError error;
    if (!pdf_font_available(error)) {
        std::fprintf(stderr, "%s\n", draw_error_text(error).c_str());
        return 2;
    }

    // The small run first: its peak against the large one's shows memory flat.
    long long small_megabytes = megabytes >= 10 ? megabytes / 10 : 1;
    std::printf("documents: %lld MB and %lld MB of short lines in %s\n", small_megabytes, megabytes,
                directory.c_str());
    generate_document(document_file, small_megabytes * 1000 * 1000, Letters::ascii, 50);
    RenderRun small = split_and_render(document_file, directory, render_output);
    generate_document(document_file, megabytes * 1000 * 1000, Letters::ascii, 50);
    RenderRun large = split_and_render(document_file, directory, render_output);

    Measure filter = run_tool({texttopdf, "1", "u", "t", "1", "", document_file}, texttopdf_output,
                              {std::string("PPD=") + generic_pdf_ppd, "CONTENT_TYPE=text/plain"});
    long filter_bytes = file_size(texttopdf_output);

    std::printf("render %4lld MB:     %8.3f s, peak memory %6.1f MB, %6.1f MB of PDF\n", small_megabytes,
                small.render.seconds, small.render.peak_kib / 1024.0, small.pdf_bytes / 1e6);
    std::printf("render %4lld MB:     %8.3f s, peak memory %6.1f MB, %6.1f MB of PDF\n", megabytes,
                large.render.seconds, large.render.peak_kib / 1024.0, large.pdf_bytes / 1e6);
    std::printf("texttopdf %4lld MB:  %8.3f s, peak memory %6.1f MB, %6.1f MB of PDF\n", megabytes,
                filter.seconds, filter.peak_kib / 1024.0, filter_bytes / 1e6);
    std::printf("render time / texttopdf time: %.2f\n", large.render.seconds / filter.seconds);

    for (const std::string& file : {document_file, render_output, texttopdf_output,
                                    directory + "bifola.up", directory + "bifola.dwn"})
        unlink(file.c_str());
    return 0;
}
