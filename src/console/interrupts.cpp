/*
 * Keeps one replaceable check function and calls it on request; null means none.
 */
#include "console/interrupts.h"

namespace {

void (*interrupt_check)() = nullptr;

}  // namespace

void console_watch_interrupts(void (*check)()) { interrupt_check = check; }

void console_check_interrupts()
{
    if (interrupt_check != nullptr)
        interrupt_check();
}
