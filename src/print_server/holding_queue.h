// BIFOLA's holding queue on the print server: a queue that keeps every job
// held, with its documents, until BIFOLA takes the user's job from it.
//
// The queue is raw, its device file:///dev/null (so nothing held is ever
// printed by the server, even when someone releases a job), every job held
// indefinitely (job-hold-until-default), not shared, accepting jobs, and
// described as holding_queue_description. It is marked as BIFOLA's by its
// default option bifola-queue=holding (the attribute bifola-queue-default):
// the server keeps such an option in printers.conf across restarts and
// reports it back in the printer's attributes; a description can be given
// to any queue by anyone, so it does not mark one. Only a queue so marked
// is taken for one of BIFOLA's, removed by BIFOLA or searched for held
// jobs.
#pragma once

#include <string>

inline constexpr const char* default_holding_queue = "BIFOLA";
inline constexpr const char* holding_queue_description = "Imprimir a doble faz con BIFOLA";

// What a queue of the server is to BIFOLA.
enum class QueueCheck {
    ours,         // a holding queue of BIFOLA's
    not_ours,     // a queue (or class) of the server, not marked as BIFOLA's
    not_there,    // the server has no queue of that name
    unreachable,  // the server does not answer
};
QueueCheck check_queue(const std::string& name);
inline bool is_bifola_queue(const std::string& name)
{
    return check_queue(name) == QueueCheck::ours;
}

// The destination that a run prints to (LPDEST, PRINTER, lpoptions, the
// server's default, as libcups chooses it) and what it is to BIFOLA.
// name is empty (check not_there) when nothing is chosen.
struct DefaultQueue {
    QueueCheck check = QueueCheck::not_there;
    std::string name;
};
DefaultQueue default_destination_queue();

// What the server did with a request to make or remove a holding queue.
enum class QueueChange {
    made,            // the queue was made
    removed,         // the queue was removed
    already_there,   // making: the queue is there already, as BIFOLA makes it; nothing changed
    not_ours,        // a queue of that name is there and is not BIFOLA's; nothing changed
    not_there,       // removing: the server has no queue of that name
    not_allowed,     // the server refuses this user (reason: its words)
    refused,         // the server refused it for another reason (reason: its words)
    unreachable,     // the server does not answer
};
struct QueueAnswer {
    QueueChange change = QueueChange::refused;
    std::string reason;  // the server's own words, when it refused
};

// CUPS-Add-Modify-Printer, only when no queue of the name is there. It never
// makes the queue the server's default.
QueueAnswer add_holding_queue(const std::string& name);
// CUPS-Delete-Printer, only for a queue that is BIFOLA's.
QueueAnswer remove_holding_queue(const std::string& name);

// The lpadmin commands that make the same queue as add_holding_queue and
// remove it, each argument quoted for a POSIX shell where it needs it.
std::string holding_queue_lpadmin_command(const std::string& name);
std::string holding_queue_lpadmin_removal(const std::string& name);
