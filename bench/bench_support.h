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

// Lines of 0 to 120 characters ending in CR LF, now and then a form feed.
void generate_document(const std::string& path, long long bytes, Letters letters);

// Runs stage in a child of its own, so its peak memory is its own; the time
// is what stage reports of itself (it times only what it means to measure).
Measure run_stage(const std::function<double()>& stage);

// Runs a command with its output to a file.
Measure run_tool(const std::vector<std::string>& command, const std::string& output);

// The best of a few runs (time and memory each at its least).
Measure best_of(int runs, const std::function<Measure()>& run);

// Seconds since started.
double seconds_since(const std::function<void()>& work);

// "%8.3f s, peak memory %6.1f MB".
std::string describe(const Measure& measure);

// What main() of a benchmark does with its arguments [MEGABYTES] [DIRECTORY]
// (200 MB, the temporary directory): compare() on a document of ASCII and
// on one of UTF-8.
using Comparison = std::function<void(const char* what, Letters letters, long long megabytes,
                                      const std::string& directory)>;
int run_benchmark(int argc, char** argv, const Comparison& compare);
