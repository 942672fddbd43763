// Waits on what the program draws: until its screen is the one a test
// expects, and whether it still waits on a screen or has gone on from it.
#pragma once

#include <chrono>

#include "console/screen_image.h"
#include "support/screen_fixture.h"
#include "support/terminal_session.h"

// The screen once it matches expected, or as it is when timeout has run
// out, for compare_screen(expected, ...) to show what differs.
ScreenImage screen_once_matching(TerminalSession& session, const ScreenFixture& expected,
                                 std::chrono::milliseconds timeout = std::chrono::seconds(30));

// Whether the program still stands on expected, no key typed: the terminal
// is made too small, which the program answers with its request to enlarge
// it, and given its size back, on which the program draws the screen it is
// on again. A program that had left expected draws another screen then, so
// this tells one that waits from one that has gone on, on any machine.
bool still_waits_on(TerminalSession& session, const ScreenFixture& expected,
                    std::chrono::milliseconds timeout = std::chrono::seconds(30));
