// What the benchmarks share: a generated document, children timed and
// measured on their own, the split of a document into its page files.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

using BenchClock = std::chrono::steady_clock;

struct Measure {
    double seconds;
    long peak_kib;
};

// Lines of 0 to longest characters (CR LF ends), mostly words, now and then
// a form feed, until the file holds bytes.
void generate_document(const std::string& path, long long bytes, int longest = 120);

// Waits for a child started at started; its time and peak memory. A child
// that fails ends the benchmark.
Measure wait_child(pid_t pid, BenchClock::time_point started);

// Runs the split stage on the document in a child of its own, writing the
// page files into directory (which ends in "/"); the split's own time.
Measure run_split(const std::string& document_file, const std::string& directory);

// Runs a program with its standard output in output_file and the
// environment's variables set as in settings ("NAME=VALUE").
Measure run_program(const char* const* argv, const std::string& output_file,
                    const std::vector<std::string>& settings = {});

double seconds_since(BenchClock::time_point started);
