// The speaker: the terminal's bell stands in for the PC's tone.
#include "console/console.h"
#include "console/terminal.h"

namespace {

int beeps = 0;

}  // namespace

void speaker_beep(int /*frequency_hz*/, int /*duration_ms*/)
{
    // The bell has its own pitch and length; the program's tone is short
    // enough that nothing else is needed.
    ++beeps;
    if (console_has_terminal())
        terminal_beep();
}

int speaker_beeps() { return beeps; }
