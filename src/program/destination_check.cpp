#include "program/destination_check.h"

#include "print_server/destination_choice.h"
#include "print_server/holding_queue.h"
#include "print_server/printer.h"
#include "run/error_line.h"
#include "text/format_text.h"
#include "text/translation.h"

namespace {

// The environment variable that chose the destination; none for an
// lpoptions file or the server's own default.
const char* choosing_variable(const DestinationAnswer& answer)
{
    switch (answer.chooser) {
    case DestinationChooser::lpdest:
        return "LPDEST";
    case DestinationChooser::printer:
        return "PRINTER";
    case DestinationChooser::user_options:
    case DestinationChooser::system_options:
    case DestinationChooser::server:
        break;
    }
    return nullptr;
}

// How to list the printers and choose one. A variable outweighs
// lpoptions: it is to be changed, or taken away.
std::string how_to_choose(const DestinationAnswer& answer)
{
    if (const char* variable = choosing_variable(answer))
        // TRANSLATORS: %s is LPDEST or PRINTER, twice; NOMBRE stands for
        // the name of a printer.
        return format_text(_("Vea las impresoras con lpstat -p y nombre una en %s, o quite %s y elija una con "
                             "lpoptions -d NOMBRE\n"),
                           variable, variable);
    return _("Vea las impresoras con lpstat -p y elija una con lpoptions -d NOMBRE\n");
}

// The destination the server does not have, and what chose it.
std::string missing_text(const DestinationAnswer& answer)
{
    if (const char* variable = choosing_variable(answer))
        // TRANSLATORS: %1$s the printer's name, %2$s LPDEST or PRINTER.
        return format_text(_("el servidor de impresion no tiene la impresora %s (la elige %s)"), answer.name.c_str(),
                           variable);
    // TRANSLATORS: %1$s the printer's name, %2$s the lpoptions file
    // whose Default line names it.
    return format_text(_("el servidor de impresion no tiene la impresora %s (la elige la linea Default de %s)"),
                       answer.name.c_str(), answer.file.c_str());
}

// The real printer for bifola --jobs: the variable that chose the holding
// queue outweighs lpoptions, else PRINTER names one for a run.
std::string how_to_name_printer(const DestinationAnswer& answer)
{
    if (choosing_variable(answer))
        return how_to_choose(answer);
    return std::string(_("Vea las impresoras con lpstat -p y nombre una en PRINTER para esta vez "
                         "(PRINTER=NOMBRE bifola --jobs), o elija una con lpoptions -d NOMBRE")) +
           "\n";
}

// A holding queue of BIFOLA's as the destination: it keeps every job and
// prints none.
std::string holding_queue_text(const std::string& name)
{
    return error_line(format_text(_("la impresora predeterminada, %s, es una cola de BIFOLA: retiene "
                                    "los trabajos y no imprime ninguno"),
                                  name.c_str()));
}

}  // namespace

std::string check_destination()
{
    const DestinationAnswer answer = printer_find_destination();
    switch (answer.found) {
    case DestinationFound::found: {
        // Fronts sent there would be held, and the user would turn the
        // paper over for nothing.
        const DefaultQueue destination = default_destination_queue();
        if (destination.check == QueueCheck::ours)
            return holding_queue_text(destination.name) + how_to_choose(destination_choice());
        return {};
    }
    case DestinationFound::no_answer:
        return {};
    case DestinationFound::missing:
        return error_line(missing_text(answer)) + how_to_choose(answer);
    case DestinationFound::no_default:
        return error_line(_("no hay impresora predeterminada: ni LPDEST, ni PRINTER, ni lpoptions eligen una, "
                            "y el servidor de impresion no tiene")) +
               how_to_choose(answer);
    }
    return {};
}

std::string check_held_jobs_destination()
{
    const DefaultQueue destination = default_destination_queue();
    if (destination.check == QueueCheck::ours)
        return holding_queue_text(destination.name) + how_to_name_printer(destination_choice());
    return check_destination();
}
