// The keyboard as the PC delivers it: a queue of key codes, filled from the
// terminal (or, with no terminal, by the program's own checks).
#include <deque>
#include <stdexcept>

#include "console/console.h"
#include "console/interrupts.h"
#include "console/terminal.h"

namespace {

// How long one wait for the terminal lasts before signals are looked at
// again; the wait itself takes no processor time.
constexpr int key_wait_slice_ms = 100;

std::deque<int> waiting_keys;

void queue_key(const TerminalKey& key)
{
    waiting_keys.push_back(key.code);
    if (key.scan)
        waiting_keys.push_back(*key.scan);
}

int take_key()
{
    int code = waiting_keys.front();
    waiting_keys.pop_front();
    return code;
}

}  // namespace

void console_push_keys(std::string_view codes)
{
    for (char code : codes)
        waiting_keys.push_back(static_cast<unsigned char>(code));
}

bool console_key_waiting()
{
    console_check_interrupts();
    if (!waiting_keys.empty())
        return true;
    if (!console_has_terminal())
        return false;
    // Callers that poll write little or nothing: let the terminal catch up
    // (at once if it is not showing anything yet).
    if (terminal_show_pending())
        console_refresh(!terminal_is_open());
    if (auto key = terminal_read_key(0)) {
        queue_key(*key);
        return true;
    }
    return false;
}

int console_read_key()
{
    console_check_interrupts();
    if (!console_has_terminal()) {
        if (waiting_keys.empty())
            throw std::logic_error("no key waiting");
        return take_key();
    }
    // The user answers what is on the screen: show all of it first.
    console_refresh(true);
    while (waiting_keys.empty()) {
        if (auto key = terminal_read_key(key_wait_slice_ms))
            queue_key(*key);
        console_check_interrupts();
    }
    return take_key();
}

int take_whole_key()
{
    int key = console_read_key();
    if (key == 0 && console_key_waiting())
        console_read_key();
    return key;
}

int take_key_or_scan()
{
    int key = console_read_key();
    if (key == 0 && console_key_waiting())
        return -console_read_key();
    return key;
}

void forget_typed_keys()
{
    while (console_key_waiting())
        take_whole_key();
}
