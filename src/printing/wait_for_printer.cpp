#include "printing/wait_for_printer.h"

#include "console/console.h"
#include "console/pause.h"
#include "print_server/printer.h"
#include "printing/print_failure.h"

namespace {

constexpr int not_ready_colour = 0x8C;  // blinking light red
constexpr int prompt_colour = 12;       // light red
constexpr int message_column = 29;
constexpr int message_row = 15;

// Takes a waiting key, if any; true for ESC, which gives up the wait.
bool escape_taken()
{
    return console_key_waiting() && take_whole_key() == escape_key;
}

// The side sent last is out of the printer: the sheets can be turned over.
// A job that the printer cancelled or gave up on ends the run.
bool last_side_printed()
{
    JobState state = check_last_job().state;
    return state == JobState::none || state == JobState::completed;
}

}  // namespace

WaitChoice wait_for_printer()
{
    for (;;) {
        bool ready = printer_status() == PRINTER_READY;
        if (!last_side_printed())
            ready = false;
        if (!ready) {
            console_set_color(not_ready_colour);
            console_goto(message_column, message_row);
            console_print(" PRINTER NOT READY ?");
        }
        // A key typed before this poll is used up, even by the poll that
        // finds the printer ready: the prompt below waits for a new one.
        if (escape_taken())
            return WaitChoice::escape;
        if (ready)
            break;
        // Idle until the next poll, answering the keyboard meanwhile.
        for (int check = 0; check < keyboard_checks_per_poll; ++check) {
            console_pause(key_check_interval_ms);
            if (escape_taken())
                return WaitChoice::escape;
        }
    }
    console_set_color(prompt_colour);
    console_goto(message_column, message_row);
    console_print("PRESS ANY KEY TO BEGIN");
    take_whole_key();  // any key starts the side, ESC included
    return WaitChoice::go;
}
