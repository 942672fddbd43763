#include <malloc.h>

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
#include "text/translation.h"

// Blocks of 128 KB or more each mapped on its own, whatever was freed
// before: the tables that grow with a document's pages (cairo's of a
// side's PDF objects, the page index) are then grown where they lie. Left
// to itself, glibc raises that size each time such a block is freed, and a
// table that doubles in the heap is copied and held twice while it grows.
constexpr int own_mapping_bytes = 128 * 1024;

int main(int argc, char** argv)
{
    mallopt(M_MMAP_THRESHOLD, own_mapping_bytes);
    translation_start();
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
