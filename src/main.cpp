#include <csignal>
#include <cstdio>
#include <exception>

#include "console/interrupts.h"
#include "console/messages.h"
#include "console/terminal.h"
#include "print_server/printer.h"
#include "print_server/printer_cups.h"
#include "run/program_exit.h"
#include "program/run_program.h"
#include "program/terminal_messages.h"
#include "run/signals.h"

int main(int argc, char** argv)
{
    console_attach_terminal();
    terminal_set_too_small_text(too_small_text);
    signals_install();
    console_watch_interrupts(signals_check);
    printer_set_maker(make_cups_printer);
    int status = 0;
    int signal_number = 0;
    try {
        run_program(argc, argv);
    } catch (const ProgramExit& exit) {
        status = exit.status;
        signal_number = exit.signal_number;
    } catch (const TerminalUnusable& error) {
        terminal_restore();
        std::fprintf(stderr, "bifola: %s\n", terminal_error_text(error).c_str());
        status = 1;
    } catch (const std::exception& error) {
        terminal_restore();
        std::fprintf(stderr, "bifola: %s\n", error.what());
        status = 1;
    }
    printer_release();
    terminal_restore();
    flush_messages();
    if (signal_number != 0) {
        std::signal(signal_number, SIG_DFL);
        std::raise(signal_number);
    }
    return status;
}
