// What the benchmarks share: generated documents, and timing a child
// process (a stage of BIFOLA or another tool) with its peak memory.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct Measure {
    double seconds;
    long peak_kib;
};

// The letters of a generated document: "palabra " alone, or with Spanish
// letters and a euro sign among them (two- and three-byte characters of UTF-8).
enum class Letters { ascii, utf8 };

// Lines of 0 to longest characters ending in CR LF, now and then a form feed.
void generate_document(const std::string& path, long long bytes, Letters letters,
                       int longest = 120);

// The split stage on a document, measured first, writing its page files
// into directory (which ends in "/"); the split's own seconds, with
// --header its count of the pages first. Meant to run inside run_stage().
double split_only(const std::string& document_file, const std::string& directory, bool header = false);

// Runs stage in a child of its own, so its peak memory is its own; the time
// is what stage reports of itself (it times only what it means to measure).
Measure run_stage(const std::function<double()>& stage);

// Runs a command with its output to a file and the environment's variables
// set as in settings ("NAME=VALUE").
Measure run_tool(const std::vector<std::string>& command, const std::string& output,
                 const std::vector<std::string>& settings = {});

// The best of a few runs (time and memory each at its least).
Measure best_of(int runs, const std::function<Measure()>& run);

// Seconds since started.
double seconds_since(const std::function<void()>& work);

// The size of a file in bytes; 0 when it cannot be read.
long file_size(const std::string& path);

// The benchmark's DIRECTORY argument (argv[2]), the temporary directory
// without one; ending in "/".
std::string bench_directory(int argc, char** argv);

// "%8.3f s, peak memory %6.1f MB".
std::string describe(const Measure& measure);

// What main() of a benchmark does with its arguments [MEGABYTES] [DIRECTORY]
// (200 MB, the temporary directory): compare() on a document of ASCII and
// on one of UTF-8.
using Comparison = std::function<void(const char* what, Letters letters, long long megabytes,
                                      const std::string& directory)>;
int run_benchmark(int argc, char** argv, const Comparison& compare);
