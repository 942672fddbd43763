/*
 * Reads a process's peak memory from its /proc status, at once or after resuming a traced process
 * stop by stop until its exit stop.
 */
#include "process_peak.h"

#include <sys/ptrace.h>
#include <sys/wait.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <string>

long vm_hwm_kib(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with("VmHWM:"))
            return std::atol(line.c_str() + 6);
    return -1;
}

long peak_at_exit(pid_t pid)
{
    for (;;) {
        int status = 0;
        if (::waitpid(pid, &status, __WALL) < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        if (!WIFSTOPPED(status))
            return -1;  // ended before its exit stop: not traced
        // The exit stop comes before the process gives up its memory, so VmHWM can still be read.
        if (status >> 8 == (SIGTRAP | (PTRACE_EVENT_EXIT << 8))) {
            long peak = vm_hwm_kib(pid);
            ::ptrace(PTRACE_DETACH, pid, nullptr, nullptr);
            return peak;
        }
        int signal_number = WSTOPSIG(status);
        // Stops that belong to the tracing are resumed with 0; another signal, such as SIGTERM, is
        // delivered as it came.
        if (signal_number == SIGTRAP || status >> 16 == PTRACE_EVENT_STOP)
            signal_number = 0;
        ::ptrace(PTRACE_CONT, pid, nullptr, reinterpret_cast<void*>(static_cast<long>(signal_number)));
    }
}

