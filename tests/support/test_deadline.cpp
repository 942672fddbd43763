/*
 * Cuts a wait to the time left to the running gtest test, reckoned from its recorded start.
 */
#include "support/test_deadline.h"

#include <gtest/gtest.h>

#include <algorithm>

std::chrono::milliseconds within_test(std::chrono::milliseconds timeout)
{
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    if (test == nullptr)
        return timeout;
    // gtest keeps the start as milliseconds of the system clock.
    using namespace std::chrono;
    auto started = system_clock::time_point(milliseconds(test->result()->start_timestamp()));
    auto left = duration_cast<milliseconds>(started + test_deadline - system_clock::now());
    // A timeout below zero would break clamp's precondition; with 3 s left, 10 s becomes 3 s.
    return std::clamp(left, milliseconds(0), timeout);
}
