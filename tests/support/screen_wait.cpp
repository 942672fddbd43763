#include "support/screen_wait.h"

ScreenImage screen_once_matching(TerminalSession& session, const ScreenFixture& expected,
                                 std::chrono::milliseconds timeout)
{
    ScreenImage matched;
    bool found = session.wait_for_screen(
        [&](const ScreenImage& screen) {
            if (!compare_screen(expected, screen).empty())
                return false;
            matched = screen;
            return true;
        },
        timeout);
    return found ? matched : session.screen();
}

bool still_waits_on(TerminalSession& session, const ScreenFixture& expected, std::chrono::milliseconds timeout)
{
    session.resize(screen_columns - 1, screen_rows);
    if (!session.wait_for_text("Agrande la terminal", timeout))
        return false;
    // The request stands on the first row, which expected does not hold:
    // a screen that matches from here on was drawn after the request.
    session.resize(screen_columns, screen_rows);
    return session.wait_for_screen(
        [&](const ScreenImage& screen) { return compare_screen(expected, screen).empty(); }, timeout);
}
