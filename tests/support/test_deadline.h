// The time a test has. ctest ends each test once its timeout has passed
// (BIFOLA_TEST_TIMEOUT_SECONDS, set with the timeout in tests/CMakeLists.txt)
// and shows nothing of why. So every wait of the test helpers (a screen, a
// file, a job, a program's end, a server that answers) ends by the test's
// own deadline, some seconds before ctest's, whatever its own timeout: on a
// slow machine the test fails with the waiting helper's message and what
// it shows (the screen, the server's log), with time left to stop what it
// started.
#pragma once

#include <chrono>

// The test's deadline: this long after it started.
inline constexpr std::chrono::seconds test_deadline{BIFOLA_TEST_TIMEOUT_SECONDS - 20};

// A wait of timeout cut short to end by the test's deadline: timeout
// itself, less when the deadline comes first, zero once it has passed.
// Outside a test, timeout.
std::chrono::milliseconds within_test(std::chrono::milliseconds timeout);
