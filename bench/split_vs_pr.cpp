// Split-stage benchmark: the split of a generated document, timed against
// `pr -t -l 72 -o 5` on the same file in the same run, with peak memory.
//
//   bifola-split-bench [MEGABYTES] [DIRECTORY]
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench_support.h"
#include "run/run_state.h"

int main(int argc, char** argv)
{
    long long megabytes = argc > 1 ? std::atoll(argv[1]) : 200;
    std::string directory = argc > 2 ? std::string(argv[2]) : temporary_directory();
    if (directory.back() != '/')
        directory += '/';
    std::string document_file = directory + "bifola-bench-document.txt";
    std::string pr_output = directory + "bifola-bench-pr.txt";

    std::printf("document: %lld MB of generated text in %s\n", megabytes, directory.c_str());
    generate_document(document_file, megabytes * 1000 * 1000);

    Measure split = run_split(document_file, directory);
    const char* pr_command[] = {"pr", "-t", "-l", "72", "-o", "5", document_file.c_str(), nullptr};
    Measure pr = run_program(pr_command, pr_output);

    std::printf("split:              %8.3f s, peak memory %6.1f MB\n", split.seconds,
                split.peak_kib / 1024.0);
    std::printf("pr -t -l 72 -o 5:   %8.3f s, peak memory %6.1f MB\n", pr.seconds,
                pr.peak_kib / 1024.0);
    std::printf("pr time / split time: %.1f\n", pr.seconds / split.seconds);

    for (const std::string& file :
         {document_file, pr_output, directory + "bifola.up", directory + "bifola.dwn"})
        unlink(file.c_str());
    return 0;
}
