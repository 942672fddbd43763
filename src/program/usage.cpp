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
    "      --rotate-backs    cada dorso girado 180 grados (solo PDF)\n"
    "      --no-reverse-backs, --no-rotate-backs\n"
    "                        sin eso, aunque la impresora lo tenga recordado\n"
    "  -n, --copies=N        N copias de cada faz, cada una entera (1 a 999)\n"
    "      --sheets=A-B      solo las hojas A a B; --sheets=N solo la hoja N\n"
    "      --booklet[=N]     folleto: dos paginas por cara en hojas apaisadas\n"
    "                        que se doblan al medio; N hojas por cuadernillo\n"
    "                        (1 a 999); --sheets cuenta hojas del folleto\n"
    "      --header[=TEXTO]  en cada pagina de un texto, una cabecera: el nombre\n"
    "                        (o TEXTO) y la fecha (AAAA-MM-DD HH:MM) del\n"
    "                        documento junto al lomo, \"Pagina N de M, hoja K\"\n"
    "                        al borde de afuera\n"
    "      --test-sheets     dos hojas de prueba, sin documento: averigua como\n"
    "                        toma la impresora el papel de vuelta y lo recuerda\n"
    "      --help            esta ayuda\n"
    "      --version         nombre y version del programa\n"
    "Cada faz sale a una cara, una pagina por hoja (las de un texto, verticales\n"
    "y sin escalar); lo demas (bandeja, calidad, color...) segun la impresora\n"
    "y lpoptions.\n"
    "Lo recordado de cada impresora esta en $XDG_CONFIG_HOME/bifola/settings\n"
    "(si no, en ~/.config/bifola/settings).\n"
    "Un documento PDF se imprime con sus propias paginas: las impares al\n"
    "frente, las pares al dorso.\n";

const std::string_view licence_text =
    "Copyright (C) 2026 los autores de BIFOLA\n"
    "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";
