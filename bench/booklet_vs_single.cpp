// Booklet benchmark: a generated document of short lines split into its
// page files, then the sheets drawn to a file with --output, once with
// the pages one a side and once as a booklet (two pages a side, read from
// the page files in the booklet's order), in the same run, each in a child
// process of its own, three times in turn; prints the best times, their
// ratio and the peak memories.
//
//   bifola-booklet-bench [MEGABYTES] [DIRECTORY]
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "bench_support.h"
#include "print_server/printer.h"
#include "printing/print_to_file.h"
#include "run/program_exit.h"
#include "run/run_state.h"

namespace {

// A4 asked for, as a file's sheets are drawn on the system's paper.
Paper bench_paper()
{
    Paper paper;
    paper.name = "iso_a4_210x297mm";
    return paper;
}

// No print server behind the benchmark: there is no default destination,
// so the file's sheets are the paper asked for with the common margins.
class NoDestination final : public PrinterBackend {
public:
    std::string destination() override { return {}; }
    int status() override { return 0; }
    bool takes_text() override { return false; }
    PaperAnswer paper(const std::string&, Paper&) override { return PaperAnswer::not_said; }
    bool open_job(const std::string&, JobFormat, const JobTicket&) override { return false; }
    bool write(std::string_view) override { return false; }
    bool finish_job() override { return false; }
    void cancel_job() override {}
    JobStatus last_job() override { return {}; }
    void cancel_last_job() override {}
    DestinationJobs destination_jobs() override { return {}; }
    JobError error() override { return {}; }
};

// The split (not timed), then the sheets to output as the program writes
// them; the drawing's own seconds. Meant to run inside run_stage().
double sheets_to_file(const std::string& document_file, const std::string& directory, const std::string& output,
                      bool booklet)
{
    split_only(document_file, directory);
    RunOptions options = run_options();
    options.output_path = output;
    options.asked_paper = bench_paper();
    options.booklet = booklet;
    fix_run_options(options);
    printer_use(std::make_unique<NoDestination>());
    double seconds = seconds_since([] {
        try {
            print_to_file();
        } catch (const ProgramExit&) {
            _exit(4);
        }
    });
    std::printf("  (%s: %d sides of %d sheets, %lld lines drawn)\n", booklet ? "booklet" : "one a side",
                static_cast<int>(counters.sides_printed), booklet ? counters.sheets_to_print : static_cast<int>(counters.sides_printed + 1) / 2,
                static_cast<long long>(counters.lines_printed));
    std::fflush(stdout);
    return seconds;
}

}  // namespace

int main(int argc, char** argv)
{
    long long megabytes = argc > 1 ? std::atoll(argv[1]) : 20;
    const std::string directory = bench_directory(argc, argv);
    const std::string document_file = directory + "bifola-bench-document.txt";
    const std::string output = directory + "bifola-bench-sheets.pdf";
    std::printf("document: %lld MB of short lines in %s\n", megabytes, directory.c_str());
    generate_document(document_file, megabytes * 1000 * 1000, Letters::ascii, 50);

    Measure single{1e9, 0}, booklet{1e9, 0};
    long single_bytes = 0, booklet_bytes = 0;
    for (int run = 0; run < 3; ++run) {
        std::fflush(stdout);
        Measure one = run_stage([&] { return sheets_to_file(document_file, directory, output, false); });
        single_bytes = file_size(output);
        Measure two = run_stage([&] { return sheets_to_file(document_file, directory, output, true); });
        booklet_bytes = file_size(output);
        std::printf("run %d: one a side %.3f s, booklet %.3f s, ratio %.2f\n", run + 1, one.seconds, two.seconds,
                    two.seconds / one.seconds);
        single = {std::min(single.seconds, one.seconds), std::max(single.peak_kib, one.peak_kib)};
        booklet = {std::min(booklet.seconds, two.seconds), std::max(booklet.peak_kib, two.peak_kib)};
    }
    std::printf("one a side: %s, %6.1f MB of PDF\n", describe(single).c_str(), single_bytes / 1e6);
    std::printf("booklet:    %s, %6.1f MB of PDF\n", describe(booklet).c_str(), booklet_bytes / 1e6);
    std::printf("booklet time / one a side time (best of 3 each): %.2f\n", booklet.seconds / single.seconds);

    for (const std::string& file : {document_file, output, directory + "bifola.up", directory + "bifola.dwn"})
        unlink(file.c_str());
    return 0;
}
