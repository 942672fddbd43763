#include "program/usage.h"

const std::string_view usage_text =
    "[BIFOLA V2.1 - Julio 1992 - impresion a doble faz, por los autores de BIFOLA]\n"
    "PARAMETROS:  BIFOLA filename path\n"
    "---------------------------------\n"
    "[filename] = path y nombre del documento a imprimir.\n"
    "[path]     = path donde seran creados los archivos auxiliares.(opcional)\n"
    "---------------------------------\n"
    "EJEMPLO:\n"
    "C:>BIFOLA C:\\GAMES\\TETRIS.DOC E:\\TEMP\n";

const std::string_view options_text =
    "OPCIONES (antes o despues del documento; -- termina las opciones):\n"
    "  -o, --output=ARCHIVO  escribe las hojas en un PDF (frente 1, dorso 1,\n"
    "                        frente 2...) en vez de imprimir\n"
    "      --media=PAPEL     el papel: A4, Letter, Legal, iso_a5_148x210mm...\n"
    "      --text            texto tal cual a cualquier impresora (no un PDF)\n"
    "      --pdf             PDF a cualquier impresora\n"
    "      --reverse-backs   los dorsos del ultimo al primero\n"
    "      --help            esta ayuda\n"
    "      --version         nombre y version del programa\n"
    "Un documento PDF se imprime con sus propias paginas: las impares al\n"
    "frente, las pares al dorso.\n";
