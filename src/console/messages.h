// Messages for standard output: usage, errors, farewell. While the screen
// is on the terminal they are held back and written once it is restored, so
// they land on a clean terminal in the order they were given.
#pragma once

#include <string_view>

void write_message(std::string_view text);
// Writes what was held back; called once the terminal is restored.
void flush_messages();
