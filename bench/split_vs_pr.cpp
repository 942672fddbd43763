// Split-stage benchmark: the split of a generated document, timed against
// `pr -t -l 72 -o 5` on the same file in the same run, with peak memory.
//
//   bifola-split-bench [MEGABYTES] [DIRECTORY]
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <random>
#include <string>

#include "files/dos_file.h"
#include "pagination/split_document.h"
#include "run/measure.h"
#include "run/program_exit.h"
#include "run/run_state.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Measure {
    double seconds;
    long peak_kib;
};

// Lines of 0 to 120 characters, mostly words, now and then a form feed.
void generate_document(const std::string& path, long long bytes)
{
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) {
        std::perror(path.c_str());
        std::exit(2);
    }
    std::mt19937 random(42);
    std::string line;
    long long written = 0;
    while (written < bytes) {
        line.clear();
        int length = static_cast<int>(random() % 121);
        while (static_cast<int>(line.size()) < length)
            line += "palabra "[random() % 8];
        if (random() % 500 == 0)
            line += '\f';
        line += "\r\n";
        std::fwrite(line.data(), 1, line.size(), out);
        written += static_cast<long long>(line.size());
    }
    std::fclose(out);
}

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

// The split stage in a child of its own, so its peak memory is its own.
Measure run_split(const std::string& document_file, const std::string& directory)
{
    int times[2];
    if (pipe(times) != 0)
        std::exit(2);
    auto started = Clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        close(times[0]);
        document_path = document_file;
        aux_dir = directory;
        if (!document.open(document_path) || !measure_document())
            _exit(3);
        rusage before{};
        getrusage(RUSAGE_SELF, &before);
        auto split_started = Clock::now();
        try {
            split_document();
        } catch (const ProgramExit&) {
            _exit(4);
        }
        double seconds = std::chrono::duration<double>(Clock::now() - split_started).count();
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::fprintf(stderr, "  (split wrote %lld lines, %d back pages; cpu user %.3f s sys %.3f s in the split)\n",
                     static_cast<long long>(lines_written), sheet_count,
                     (usage.ru_utime.tv_sec - before.ru_utime.tv_sec) + (usage.ru_utime.tv_usec - before.ru_utime.tv_usec) / 1e6,
                     (usage.ru_stime.tv_sec - before.ru_stime.tv_sec) + (usage.ru_stime.tv_usec - before.ru_stime.tv_usec) / 1e6);
        if (write(times[1], &seconds, sizeof seconds) != sizeof seconds)
            _exit(5);
        _exit(0);
    }
    close(times[1]);
    Measure measure = wait_child(pid, started);
    double split_seconds = 0;
    if (read(times[0], &split_seconds, sizeof split_seconds) == sizeof split_seconds)
        measure.seconds = split_seconds;
    close(times[0]);
    return measure;
}

Measure run_pr(const std::string& document_file, const std::string& output)
{
    auto started = Clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        int fd = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0 || dup2(fd, STDOUT_FILENO) < 0)
            _exit(127);
        execlp("pr", "pr", "-t", "-l", "72", "-o", "5", document_file.c_str(),
               static_cast<char*>(nullptr));
        _exit(127);
    }
    return wait_child(pid, started);
}

}  // namespace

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
    Measure pr = run_pr(document_file, pr_output);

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
