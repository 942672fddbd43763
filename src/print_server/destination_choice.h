// What chooses the default destination, read as libcups reads it (2.4):
// LPDEST; else PRINTER, unless it says "lp"; else the first Default line
// of the user's lpoptions file (~/.cups/lpoptions); else that of the
// system's ($CUPS_SERVERROOT/lpoptions, else /etc/cups/lpoptions); else
// the print server's own default. Only to say what chose a destination
// that the server does not have: libcups itself finds the destination.
#pragma once

#include "print_server/printer_backend.h"

// The chooser, the name and the file; found is left as it is.
DestinationAnswer destination_choice();
