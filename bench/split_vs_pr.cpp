// Split-stage benchmark: the split of a generated document, timed against
// `pr -t -l 72 -o 5` on the same file in the same run, with peak memory;
// for a document of ASCII and for one of UTF-8 (columns in characters).
//
//   bifola-split-bench [MEGABYTES] [DIRECTORY]
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "bench_support.h"
#include "files/dos_file.h"
#include "pagination/split_document.h"
#include "run/measure.h"
#include "run/program_exit.h"
#include "run/run_state.h"

namespace {

double cpu_seconds(const timeval& time) { return time.tv_sec + time.tv_usec / 1e6; }

// The split stage on the measured document, timed alone.
double split_only(const std::string& document_file, const std::string& directory)
{
    document_path = document_file;
    aux_dir = directory;
    if (!document.open(document_path) || !measure_document())
        _exit(3);
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    double seconds = seconds_since([] {
        try {
            split_document();
        } catch (const ProgramExit&) {
            _exit(4);
        }
    });
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("  (split wrote %lld lines, %d back pages, columns in %s; cpu user %.3f s sys "
                "%.3f s in the split)\n",
                static_cast<long long>(lines_written), sheet_count,
                document_utf8 ? "characters" : "bytes",
                cpu_seconds(usage.ru_utime) - cpu_seconds(before.ru_utime),
                cpu_seconds(usage.ru_stime) - cpu_seconds(before.ru_stime));
    std::fflush(stdout);
    return seconds;
}

void compare(const char* what, Letters letters, long long megabytes, const std::string& directory)
{
    std::string document_file = directory + "bifola-bench-document.txt";
    std::string pr_output = directory + "bifola-bench-pr.txt";
    generate_document(document_file, megabytes * 1000 * 1000, letters);

    std::printf("%s document:\n", what);
    std::fflush(stdout);  // before the child's own lines
    Measure split = run_stage([&] { return split_only(document_file, directory); });
    Measure pr = run_tool({"pr", "-t", "-l", "72", "-o", "5", document_file}, pr_output);

    std::printf("  split:              %s\n", describe(split).c_str());
    std::printf("  pr -t -l 72 -o 5:   %s\n", describe(pr).c_str());
    std::printf("  split time / pr time: %.3f\n", split.seconds / pr.seconds);

    for (const std::string& file :
         {document_file, pr_output, directory + "bifola.up", directory + "bifola.dwn"})
        unlink(file.c_str());
}

}  // namespace

int main(int argc, char** argv) { return run_benchmark(argc, argv, compare); }
