// Messages for standard output, held back while the screen is on the
// terminal so they are not drawn over and land after it is restored.
#include "console/messages.h"

#include <cstdio>
#include <string>

#include "console/terminal.h"

namespace {

std::string held_back;

void write_out(std::string_view text)
{
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

}  // namespace

void write_message(std::string_view text)
{
    if (terminal_is_open()) {
        held_back.append(text);
        return;
    }
    flush_messages();
    write_out(text);
}

void flush_messages()
{
    if (held_back.empty())
        return;
    write_out(held_back);
    held_back.clear();
}
