#include "bench_support.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <random>

#include "files/dos_file.h"
#include "pagination/split_document.h"
#include "run/measure.h"
#include "run/program_exit.h"
#include "run/run_state.h"

void generate_document(const std::string& path, long long bytes, int longest)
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
        int length = static_cast<int>(random() % static_cast<unsigned>(longest + 1));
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

double seconds_since(BenchClock::time_point started)
{
    return std::chrono::duration<double>(BenchClock::now() - started).count();
}

Measure wait_child(pid_t pid, BenchClock::time_point started)
{
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    double seconds = seconds_since(started);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "child %d failed (status %d)\n", static_cast<int>(pid), status);
        std::exit(2);
    }
    return {seconds, usage.ru_maxrss};
}

Measure run_split(const std::string& document_file, const std::string& directory)
{
    int times[2];
    if (pipe(times) != 0)
        std::exit(2);
    auto started = BenchClock::now();
    pid_t pid = fork();
    if (pid == 0) {
        close(times[0]);
        document_path = document_file;
        aux_dir = directory;
        if (!document.open(document_path) || !measure_document())
            _exit(3);
        rusage before{};
        getrusage(RUSAGE_SELF, &before);
        auto split_started = BenchClock::now();
        try {
            split_document();
        } catch (const ProgramExit&) {
            _exit(4);
        }
        double seconds = seconds_since(split_started);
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

Measure run_program(const char* const* argv, const std::string& output_file,
                    const std::vector<std::string>& settings)
{
    auto started = BenchClock::now();
    pid_t pid = fork();
    if (pid == 0) {
        int fd = open(output_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0 || dup2(fd, STDOUT_FILENO) < 0)
            _exit(127);
        for (const std::string& setting : settings) {
            auto equals = setting.find('=');
            setenv(setting.substr(0, equals).c_str(), setting.substr(equals + 1).c_str(), 1);
        }
        execvp(argv[0], const_cast<char* const*>(argv));
        _exit(127);
    }
    return wait_child(pid, started);
}
