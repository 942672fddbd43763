// The wait before each side: the not-ready message, ESC, the prompt, and
// which keys it uses up.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "console/console.h"
#include "print_checks.h"
#include "print_server/printer.h"
#include "printing/wait_for_printer.h"
#include "run/finish_run.h"
#include "run/program_exit.h"
#include "run/run_state.h"
#include "support/memory_printer.h"
#include "support/run_fixture.h"

namespace {

constexpr const char* not_ready_text = " PRINTER NOT READY ?";
constexpr const char* prompt_text = "PRESS ANY KEY TO BEGIN";

class PrinterWait : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset_run_state();
        drain_keys();
        console_set_color(0x07);
        console_clear();
        console_set_cursor(CursorShape::hidden);
        printer = use_memory_printer();
    }
    void TearDown() override
    {
        drain_keys();
        printer_release();
        reset_run_state();
    }

    // Row 15 from column 29 as the prompt leaves it: the prompt, then blanks.
    static void expect_prompt_alone()
    {
        const ScreenImage& screen = console_screen();
        EXPECT_EQ(cells_text(screen, 29, 15, 26), std::string(prompt_text) + "    ");
        for (int column = 29; column < 51; ++column)
            EXPECT_EQ(image_cell(screen, column, 15).attribute, 0x0C) << column;
    }

    // Runs the wait expecting ESC to give it up, and ends the program as
    // the run then does; returns its output.
    std::string wait_expecting_escape()
    {
        testing::internal::CaptureStdout();
        int status = -1;
        try {
            WaitChoice choice = wait_for_printer();
            EXPECT_EQ(choice, WaitChoice::escape);
            if (choice == WaitChoice::escape)
                quit_run("ESCAPE\n");
        } catch (const ProgramExit& exit) {
            status = exit.status;
        }
        std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(status, 0);
        return out;
    }

    std::shared_ptr<MemoryPrinterState> printer;
};

TEST_F(PrinterWait, ReadyAtTheFirstPollPromptsAtOnce)
{
    console_push_keys("ab");  // typed while the last side was printing
    wait_for_printer();
    EXPECT_EQ(printer->polls, 1);
    expect_prompt_alone();
    // The poll used up "a", the prompt "b".
    EXPECT_FALSE(console_key_waiting());
}

class NotReadyStatus : public PrinterWait, public ::testing::WithParamInterface<int> {};

TEST_P(NotReadyStatus, ShowsTheMessageUntilReady)
{
    int status = GetParam();
    ScreenImage while_not_ready{};
    printer->status_hook = [&](int poll) {
        if (poll == 1)
            return status;
        while_not_ready = console_screen();
        console_push_keys("kp");
        return PRINTER_READY;
    };
    console_push_keys("z");
    wait_for_printer();

    EXPECT_EQ(printer->polls, 2);
    EXPECT_EQ(cells_text(while_not_ready, 29, 15, 20), not_ready_text);
    for (int column = 29; column < 49; ++column)
        EXPECT_EQ(image_cell(while_not_ready, column, 15).attribute, 0x8C) << column;
    EXPECT_EQ(image_cell(while_not_ready, 49, 15).character, ' ');
    expect_prompt_alone();  // it covers the whole message
    EXPECT_FALSE(console_key_waiting());
}

INSTANTIATE_TEST_SUITE_P(StatusBytes, NotReadyStatus,
                         ::testing::Values(0xD0,   // acknowledge as well
                                           0x10,   // selected but busy
                                           0x80,   // not busy, not selected
                                           0xB0,   // out of paper
                                           0x98,   // I/O error
                                           0x91,   // time-out
                                           0x00),  // nothing at all
                         [](const auto& info) {
                             char name[8];
                             std::snprintf(name, sizeof name, "x%02X", info.param);
                             return std::string(name);
                         });

TEST_F(PrinterWait, KeysWhileNotReadyAreUsedUpAndSoIsTheOneAtTheReadyPoll)
{
    printer->status_hook = [&](int poll) {
        if (poll < 3)
            return 0x10;
        console_push_keys("kp");  // pressed during the poll that finds it ready
        return PRINTER_READY;
    };
    console_push_keys("abc");
    wait_for_printer();
    EXPECT_EQ(printer->polls, 3);
    // "k" went with the poll; the prompt waited for a new key and took "p".
    EXPECT_FALSE(console_key_waiting());
    expect_prompt_alone();
}

TEST_F(PrinterWait, AnExtendedKeyIsTakenWhole)
{
    // Alt+] arrives as 0 and then scan code 0x1B, the code of ESC.
    printer->status_hook = [&](int poll) {
        if (poll == 1) {
            console_push_keys(std::string_view("\0\x1b", 2));
            return 0x10;
        }
        console_push_keys("kp");
        return PRINTER_READY;
    };
    wait_for_printer();
    EXPECT_EQ(printer->polls, 2);
    expect_prompt_alone();
}

TEST_F(PrinterWait, EscAtThePromptStartsTheSide)
{
    console_push_keys("a\x1b");
    wait_for_printer();
    EXPECT_FALSE(console_key_waiting());
    expect_prompt_alone();
}

struct EscapeCase {
    const char* what;
    const char* keys_before;  // already waiting when the wait starts
    int escape_at_poll;       // 0: none pressed later
    int polls;
};
void PrintTo(const EscapeCase& c, std::ostream* out) { *out << c.what; }

class EscapeWhileNotReady : public PrinterWait, public ::testing::WithParamInterface<EscapeCase> {};

TEST_P(EscapeWhileNotReady, EndsTheProgram)
{
    const EscapeCase& c = GetParam();
    printer->status_hook = [&](int poll) {
        if (poll == c.escape_at_poll)
            console_push_keys("\x1b");
        return 0xD0;
    };
    console_push_keys(c.keys_before);
    std::string out = wait_expecting_escape();
    EXPECT_EQ(out, "ESCAPE\n");
    EXPECT_EQ(printer->polls, c.polls);
    EXPECT_EQ(console_cursor_shape(), CursorShape::normal);
    for (const Cell& cell : console_screen())
        ASSERT_EQ(cell.character, ' ');
}

INSTANTIATE_TEST_SUITE_P(
    Keys, EscapeWhileNotReady,
    ::testing::Values(EscapeCase{"typed_before", "\x1b", 0, 1},
                      EscapeCase{"after_other_keys", "xy\x1b", 0, 1},
                      EscapeCase{"pressed_at_the_third_poll", "", 3, 3}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(PrinterWait, EscWaitingWhenThePrinterIsReadyStillEnds)
{
    // Typed while the last side was printing: the first poll takes it.
    console_push_keys("\x1b" "a");
    std::string out = wait_expecting_escape();
    EXPECT_EQ(out, "ESCAPE\n");
    EXPECT_EQ(printer->polls, 1);
}

}  // namespace
