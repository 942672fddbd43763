/*
 * Makes test documents and times work in forked children, so that each peak memory figure comes
 * from a process of its own. Both runners fork and leave the parent to wait_child, which turns the
 * child's end and resource usage into a Measure, or ends the whole benchmark with code 2 when the
 * child failed. run_stage also gets the stage's own time back through a pipe. split_only changes
 * process-wide state, which the fork keeps from reaching the parent or a later stage.
 */
#include "bench_support.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "files/dos_file.h"
#include "pagination/split_document.h"
#include "program/measure.h"
#include "run/program_exit.h"
#include "run/run_state.h"

namespace {

using Clock = std::chrono::steady_clock;

const std::vector<std::string> ascii_letters = {"p", "a", "l", "a", "b", "r", "a", " "};
const std::vector<std::string> utf8_letters = {"p", "a", "l", "a", "b", "r", "a", " ",
                                               "ñ", "ó", "é", "€"};

// The time runs from before the fork until the parent has reaped the child. ru_maxrss is in KiB on
// Linux, the unit of peak_kib.
Measure wait_child(pid_t pid, Clock::time_point started)
{
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    double seconds = std::chrono::duration<double>(Clock::now() - started).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "child %d failed (status %d)\n", static_cast<int>(pid), status);
        std::exit(2);
    }
    return {seconds, usage.ru_maxrss};
}

double cpu_seconds(const timeval& time) { return time.tv_sec + time.tv_usec / 1e6; }

}  // namespace

void generate_document(const std::string& path, long long bytes, Letters letters, int longest)
{
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) {
        std::perror(path.c_str());
        std::exit(2);
    }
    const auto& alphabet = letters == Letters::ascii ? ascii_letters : utf8_letters;
    // The fixed seed gives the same document for the same arguments, so runs can be compared.
    std::mt19937 random(42);
    std::string line;
    long long written = 0;
    while (written < bytes) {
        line.clear();
        // With longest at 120 the remainder by 121 gives 0 to 120 letters; a letter counts once
        // even when it takes two or three bytes.
        auto length = random() % static_cast<unsigned>(longest + 1);
        for (unsigned long i = 0; i < length; ++i)
            line += alphabet[random() % alphabet.size()];
        if (random() % 500 == 0)
            line += '\f';
        line += "\r\n";
        std::fwrite(line.data(), 1, line.size(), out);
        // Counts bytes, and lines are written whole, so the file may pass the requested size by
        // part of a line.
        written += static_cast<long long>(line.size());
    }
    std::fclose(out);
}

Measure run_stage(const std::function<double()>& stage)
{
    int times[2];
    if (pipe(times) != 0)
        std::exit(2);
    auto started = Clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        close(times[0]);
        double seconds = stage();
        if (write(times[1], &seconds, sizeof seconds) != sizeof seconds)
            _exit(5);
        // _exit leaves alone the stdio buffers copied from the parent, which exit would print a
        // second time; a stage must therefore flush its own output.
        _exit(0);
    }
    // With the parent's write end closed, the read below meets end of file instead of blocking if
    // the pipe is empty. Waiting for the child first is fine, as one double fits in the pipe's
    // buffer.
    close(times[1]);
    Measure measure = wait_child(pid, started);
    double stage_seconds = 0;
    if (read(times[0], &stage_seconds, sizeof stage_seconds) == sizeof stage_seconds)
        measure.seconds = stage_seconds;
    close(times[0]);
    return measure;
}

Measure run_tool(const std::vector<std::string>& command, const std::string& output,
                 const std::vector<std::string>& settings)
{
    std::vector<char*> argv;
    for (const std::string& word : command)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    auto started = Clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        int fd = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0 || dup2(fd, STDOUT_FILENO) < 0)
            _exit(127);
        // putenv keeps the pointer itself, and settings stays alive until execvp replaces the
        // process.
        for (const std::string& setting : settings)
            putenv(const_cast<char*>(setting.c_str()));
        execvp(argv[0], argv.data());
        _exit(127);
    }
    return wait_child(pid, started);
}

Measure best_of(int runs, const std::function<Measure()>& run)
{
    // Time and memory may come from different runs: 2.0 s with 900 KiB and 1.8 s with 950 KiB give
    // 1.8 s with 900 KiB.
    Measure best = run();
    for (int i = 1; i < runs; ++i) {
        Measure next = run();
        best.seconds = std::min(best.seconds, next.seconds);
        best.peak_kib = std::min(best.peak_kib, next.peak_kib);
    }
    return best;
}

double seconds_since(const std::function<void()>& work)
{
    auto started = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - started).count();
}

std::string describe(const Measure& measure)
{
    char text[64];
    std::snprintf(text, sizeof text, "%8.3f s, peak memory %6.1f MB", measure.seconds,
                  measure.peak_kib / 1024.0);
    return text;
}

long file_size(const std::string& path)
{
    struct stat info{};
    return stat(path.c_str(), &info) == 0 ? static_cast<long>(info.st_size) : 0;
}

std::string bench_directory(int argc, char** argv)
{
    std::string directory = argc > 2 ? std::string(argv[2]) : temporary_directory();
    if (directory.back() != '/')
        directory += '/';
    return directory;
}

int run_benchmark(int argc, char** argv, const Comparison& compare)
{
    long long megabytes = argc > 1 ? std::atoll(argv[1]) : 200;
    const std::string directory = bench_directory(argc, argv);
    std::printf("documents: %lld MB of generated text each, in %s\n", megabytes,
                directory.c_str());
    compare("ASCII", Letters::ascii, megabytes, directory);
    compare("UTF-8", Letters::utf8, megabytes, directory);
    return 0;
}

double split_only(const std::string& document_file, const std::string& directory, bool header)
{
    RunOptions options;
    options.header = header;
    options.document_path = document_file;
    options.aux_dir = directory;
    fix_run_options(options);
    if (!document.open(document_file) || !measure_document())
        _exit(3);
    // Usage counts from the start of the process, so this reading is subtracted later to leave out
    // opening and measuring the document.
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
                static_cast<long long>(counters.lines_written), counters.back_pages_written,
                document_utf8 ? "characters" : "bytes",
                cpu_seconds(usage.ru_utime) - cpu_seconds(before.ru_utime),
                cpu_seconds(usage.ru_stime) - cpu_seconds(before.ru_stime));
    // Needed because run_stage ends the child with _exit, which would drop buffered lines.
    std::fflush(stdout);
    return seconds;
}
