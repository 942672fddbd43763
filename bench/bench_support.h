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

// The benchmark's directory, with a trailing "/": argument i, else the
// temporary directory.
std::string bench_directory(int argc, char** argv, int i);
