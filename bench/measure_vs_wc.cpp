// Measuring-pass benchmark: the pass that finds the longest line and
// whether the document is UTF-8, timed against `wc -l` on the same file in
// the same run (best of a few runs of each, the file in the page cache), with
// peak memory; for a document of ASCII and for one of UTF-8.
//
//   bifola-measure-bench [MEGABYTES] [DIRECTORY]
#include <unistd.h>

#include <cstdio>
#include <string>

#include "bench_support.h"
#include "files/dos_file.h"
#include "program/measure.h"
#include "run/run_state.h"

namespace {

constexpr int runs = 5;

double measure_only(const std::string& document_file, bool first)
{
    if (!document.open(document_file))
        _exit(3);
    bool measured = false;
    double seconds = seconds_since([&] { measured = measure_document(); });
    if (!measured)
        _exit(4);
    if (first)
        std::printf("  (longest line %d, columns in %s)\n", longest_line,
                document_utf8 ? "characters" : "bytes");
    std::fflush(stdout);
    return seconds;
}

void compare(const char* what, Letters letters, long long megabytes, const std::string& directory)
{
    std::string document_file = directory + "bifola-bench-document.txt";
    generate_document(document_file, megabytes * 1000 * 1000, letters);

    Measure wc = best_of(runs, [&] { return run_tool({"wc", "-l", document_file}, "/dev/null"); });
    std::printf("%s document:\n", what);
    std::fflush(stdout);  // before the child's own lines
    bool first = true;
    Measure pass = best_of(runs, [&] {
        Measure m = run_stage([&] { return measure_only(document_file, first); });
        first = false;
        return m;
    });

    std::printf("  measuring pass: %s\n", describe(pass).c_str());
    std::printf("  wc -l:          %s\n", describe(wc).c_str());
    std::printf("  measuring pass time / wc -l time: %.2f\n", pass.seconds / wc.seconds);
    unlink(document_file.c_str());
}

}  // namespace

int main(int argc, char** argv) { return run_benchmark(argc, argv, compare); }
