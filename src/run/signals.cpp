// Signals that end the run. The handler only records which one came; the
// console acts on it at its next operation, outside the handler, where the
// terminal can be restored and files removed safely.
#include "run/signals.h"

#include <signal.h>

#include <csignal>
#include <initializer_list>

#include "run/program_exit.h"

namespace {

volatile std::sig_atomic_t received_signal = 0;
void (*interrupt_cleanup)() = nullptr;
bool cleanup_done = false;

extern "C" void record_signal(int signal_number) { received_signal = signal_number; }

void handle(int signal_number, void (*handler)(int))
{
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls carry on; the waits of the console are short
    // and look at the recorded signal after each one.
    action.sa_flags = SA_RESTART;
    sigaction(signal_number, &action, nullptr);
}

// A signal ignored when the program starts (nohup, a background job) stays
// ignored.
bool ignored_from_start(int signal_number)
{
    struct sigaction current {};
    sigaction(signal_number, nullptr, &current);
    return current.sa_handler == SIG_IGN;
}

}  // namespace

void signals_install()
{
    for (int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
        if (!ignored_from_start(signal_number))
            handle(signal_number, record_signal);
    }
    // A closed pipe or a full file then shows up as a failed write.
    handle(SIGPIPE, SIG_IGN);
    handle(SIGXFSZ, SIG_IGN);
}

void signals_on_interrupt(void (*cleanup)()) { interrupt_cleanup = cleanup; }

void signals_check()
{
    int signal_number = received_signal;
    if (signal_number == 0)
        return;
    received_signal = 0;
    if (interrupt_cleanup != nullptr && !cleanup_done) {
        cleanup_done = true;
        interrupt_cleanup();
    }
    throw ProgramExit{128 + signal_number, signal_number};
}
