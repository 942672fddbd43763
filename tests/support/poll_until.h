// Waiting for an event that can only be looked at, not waited on: a file
// that appears, a count that the kernel keeps.
#pragma once

#include <chrono>
#include <thread>

#include "support/test_deadline.h"

// Looks at condition every millisecond until it holds; false when timeout
// (or the test's time, support/test_deadline.h) runs out first.
template <typename Condition>
bool poll_until(Condition condition, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + within_test(timeout);
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}
