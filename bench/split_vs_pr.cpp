// Split-stage benchmark: the split of a generated document, timed against
// `pr -t -l 72 -o 5` on the same file in the same run, with peak memory;
// and with --header (its pages counted first) against pr with its own
// header, `pr -l 72 -o 5`; for a document of ASCII and for one of UTF-8
// (columns in characters).
//
//   bifola-split-bench [MEGABYTES] [DIRECTORY]
#include <unistd.h>

#include <cstdio>
#include <string>

#include "bench_support.h"

namespace {

void compare(const char* what, Letters letters, long long megabytes, const std::string& directory)
{
    std::string document_file = directory + "bifola-bench-document.txt";
    std::string pr_output = directory + "bifola-bench-pr.txt";
    generate_document(document_file, megabytes * 1000 * 1000, letters);

    std::printf("%s document:\n", what);
    std::fflush(stdout);  // before the child's own lines
    Measure split = run_stage([&] { return split_only(document_file, directory); });
    Measure pr = run_tool({"pr", "-t", "-l", "72", "-o", "5", document_file}, pr_output);
    Measure headed = run_stage([&] { return split_only(document_file, directory, true); });
    Measure pr_headed = run_tool({"pr", "-l", "72", "-o", "5", document_file}, pr_output);

    std::printf("  split:              %s\n", describe(split).c_str());
    std::printf("  pr -t -l 72 -o 5:   %s\n", describe(pr).c_str());
    std::printf("  split time / pr time: %.3f\n", split.seconds / pr.seconds);
    std::printf("  split --header:     %s\n", describe(headed).c_str());
    std::printf("  pr -l 72 -o 5:      %s\n", describe(pr_headed).c_str());
    std::printf("  split --header time / pr time: %.3f\n", headed.seconds / pr_headed.seconds);

    for (const std::string& file :
         {document_file, pr_output, directory + "bifola.up", directory + "bifola.dwn"})
        unlink(file.c_str());
}

}  // namespace

int main(int argc, char** argv) { return run_benchmark(argc, argv, compare); }
