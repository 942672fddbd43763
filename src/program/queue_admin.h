// bifola --add-queue, --remove-queue: BIFOLA's holding queue made or
// removed on the print server, and what became of it said in a message.
#pragma once

#include <string>

#include "run/run_state.h"

struct QueueOutcome {
    std::string message;  // whole lines, for standard output
    int status = 0;       // the program's exit status
};

QueueOutcome change_holding_queue(QueueAction action, const std::string& name);
