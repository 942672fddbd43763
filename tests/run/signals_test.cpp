// A signal ends the run at the console's next operation: the cleanup runs
// once and the run unwinds with status 128+N.
#include <gtest/gtest.h>

#include <signal.h>

#include <csignal>

#include "run/program_exit.h"
#include "run/signals.h"

namespace {

int cleanups = 0;
void count_cleanup() { ++cleanups; }

ProgramExit exit_from_check()
{
    try {
        signals_check();
    } catch (const ProgramExit& exit) {
        return exit;
    }
    return ProgramExit{-1};
}

bool ignored(int signal_number)
{
    struct sigaction action {};
    sigaction(signal_number, nullptr, &action);
    return action.sa_handler == SIG_IGN;
}

TEST(Signals, RecordedSignalEndsTheRunAtTheNextCheck)
{
    signals_install();
    signals_on_interrupt(count_cleanup);
    EXPECT_NO_THROW(signals_check());  // nothing arrived yet

    std::raise(SIGTERM);  // the process goes on: the handler only records it
    ProgramExit first = exit_from_check();
    EXPECT_EQ(first.status, 128 + SIGTERM);
    EXPECT_EQ(first.signal_number, SIGTERM);
    EXPECT_EQ(cleanups, 1);
    EXPECT_NO_THROW(signals_check());  // acted on once

    std::raise(SIGINT);
    ProgramExit second = exit_from_check();
    EXPECT_EQ(second.status, 128 + SIGINT);
    EXPECT_EQ(second.signal_number, SIGINT);
    EXPECT_EQ(cleanups, 1);  // the files were cleaned up already

    std::raise(SIGHUP);
    EXPECT_EQ(exit_from_check().signal_number, SIGHUP);

    // A closed pipe and the file size limit become write errors.
    EXPECT_TRUE(ignored(SIGPIPE));
    EXPECT_TRUE(ignored(SIGXFSZ));
}

}  // namespace
