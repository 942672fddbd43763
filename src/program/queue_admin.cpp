/*
 * Asks the print server for the change, then turns its answer into a message and an exit status.
 * The action picks both the request and the function that words the answer, since one answer can
 * mean success for one action and failure for the other. Failures go through error_line and give
 * status 1.
 */
#include "program/queue_admin.h"

#include "print_server/holding_queue.h"
#include "run/error_line.h"
#include "text/format_text.h"
#include "text/translation.h"

namespace {

QueueOutcome added(const std::string& name, const QueueAnswer& answer)
{
    const char* queue = name.c_str();
    switch (answer.change) {
    case QueueChange::made:
        return {format_text(_("Cola %s creada: imprima en ella desde cualquier programa y luego ejecute "
                              "bifola --jobs.\n"),
                            queue),
                0};
    // Status 0, since the queue asked for exists; a script can add it twice without failing.
    case QueueChange::already_there:
        return {format_text(_("La cola %s ya existe: no se ha cambiado nada.\n"), queue), 0};
    case QueueChange::not_ours:
        return {error_line(format_text(_("ya hay una cola %s que no es de BIFOLA: no se ha cambiado nada"), queue)),
                1};
    // Both answers carry the server's reason, followed by the command that an administrator can
    // run for this same queue name.
    case QueueChange::not_allowed:
    case QueueChange::refused:
        return {error_line(format_text(_("el servidor de impresion no ha creado la cola %s: %s"), queue,
                                       answer.reason.c_str())) +
                    format_text(_("Un administrador la crea con:\n  %s\n"),
                                holding_queue_lpadmin_command(name).c_str()),
                1};
    // Answers that belong to a removal are grouped with unreachable, so they too end in the "no
    // responde" message below the switch.
    case QueueChange::unreachable:
    case QueueChange::removed:
    case QueueChange::not_there:
        break;
    }
    return {error_line(format_text(_("el servidor de impresion no responde: la cola %s no se ha creado"), queue)), 1};
}

QueueOutcome removed(const std::string& name, const QueueAnswer& answer)
{
    const char* queue = name.c_str();
    switch (answer.change) {
    case QueueChange::removed:
        return {format_text(_("Cola %s quitada.\n"), queue), 0};
    case QueueChange::not_ours:
        return {error_line(format_text(_("la cola %s no es de BIFOLA: no se ha quitado"), queue)), 1};
    // Removing a queue that is not there gives status 1, unlike adding one that already exists.
    case QueueChange::not_there:
        return {error_line(format_text(_("el servidor de impresion no tiene la cola %s"), queue)), 1};
    case QueueChange::not_allowed:
    case QueueChange::refused:
        return {error_line(format_text(_("el servidor de impresion no ha quitado la cola %s: %s"), queue,
                                       answer.reason.c_str())) +
                    format_text(_("Un administrador la quita con:\n  %s\n"),
                                holding_queue_lpadmin_removal(name).c_str()),
                1};
    case QueueChange::unreachable:
    case QueueChange::made:
    case QueueChange::already_there:
        break;
    }
    return {error_line(format_text(_("el servidor de impresion no responde: la cola %s no se ha quitado"), queue)),
            1};
}

}  // namespace

QueueOutcome change_holding_queue(QueueAction action, const std::string& name)
{
    // Whatever is not add is taken as a removal, so the caller must keep QueueAction::none out;
    // read_command_line tests for it before calling.
    if (action == QueueAction::add)
        return added(name, add_holding_queue(name));
    return removed(name, remove_holding_queue(name));
}
