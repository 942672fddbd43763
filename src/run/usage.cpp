/*
 * Defines the help text as one constant; the header's extern declaration, included here, gives
 * this const object the external linkage other sources need.
 */
#include "run/usage.h"

const std::string_view usage_text =
    "[BIFOLA V2.1 - Julio 1992 - impresion a doble faz, por los autores de BIFOLA]\n"
    "PARAMETROS:  BIFOLA filename path\n"
    "---------------------------------\n"
    "[filename] = path y nombre del documento a imprimir.\n"
    "[path]     = path donde seran creados los archivos auxiliares.(opcional)\n"
    "---------------------------------\n"
    "EJEMPLO:\n"
    "C:>BIFOLA C:\\GAMES\\TETRIS.DOC E:\\TEMP\n";
