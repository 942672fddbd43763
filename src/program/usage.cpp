/*
 * Builds the fixed texts the program writes about itself: how it is started, its options and its
 * licence. Each function passes whole literals through _() and returns the result as a
 * std::string, leaving the writing to its caller. options_text is meant to follow usage_text, and
 * every piece ends in its own line feed, so pieces join without separators. Option names, limits
 * and paths are plain words here, so a change to the behaviour they describe has to be repeated by
 * hand.
 */
#include "program/usage.h"

#include "text/translation.h"

// Doubled backslashes come out single, so the last line ends in C:\GAMES\TETRIS.DOC E:\TEMP. The
// whole block is one message: a translation replaces all of it and must bring its own line feeds.
std::string usage_text()
{
    // TRANSLATORS: the usage text of the program's first version, with
    // its DOS example kept as it is; a line of its own for each line.
    return _("[BIFOLA V2.1 - Julio 1992 - impresion a doble faz, por los autores de BIFOLA]\n"
             "PARAMETROS:  BIFOLA filename path\n"
             "---------------------------------\n"
             "[filename] = path y nombre del documento a imprimir.\n"
             "[path]     = path donde seran creados los archivos auxiliares.(opcional)\n"
             "---------------------------------\n"
             "EJEMPLO:\n"
             "C:>BIFOLA C:\\GAMES\\TETRIS.DOC E:\\TEMP\n");
}

// Long names start at the 7th column, with or without a short one before them. A name that leaves
// no gap before the 25th column puts its description on the next line: --add-queue[=COLA] fills 6
// + 18 = 24 columns, while --header[=TEXTO] ends at 22 and keeps two spaces.
std::string options_text()
{
    // Grows by five separate messages, so rewording one leaves the source text of the other four,
    // which their translations go by, as it was.
    std::string text;
    // TRANSLATORS: the options of --help. The option names (--output,
    // --media...) and the keys P/p A/a S/s F/f I/i D/d stay as they are;
    // the descriptions start at the 25th column, lines of at most 79.
    text += _("OPCIONES (antes o despues del documento; -- termina las opciones):\n"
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
              "      --page-length=N   lineas por pagina; en el formulario, P/p\n"
              "      --page-width=N    columnas por pagina; A/a\n"
              "      --top-margin=N    lineas en blanco sobre el texto; S/s\n"
              "      --last-line=N     linea de la pagina en que acaba el texto; F/f\n"
              "      --left-margin=N   espacios antes del texto en el frente; I/i\n"
              "      --last-column=N   columna en que acaba el texto en el frente; D/d\n"
              "      --no-form         sin el formulario: divide con la disposicion dada\n"
              "      --test-sheets     dos hojas de prueba, sin documento: averigua como\n"
              "                        toma la impresora el papel de vuelta y lo recuerda\n"
              "      --jobs            imprime un documento que la cola BIFOLA retiene,\n"
              "                        enviado desde cualquier aplicacion (una lista)\n"
              "      --add-queue[=COLA]\n"
              "                        crea en el servidor de impresion la cola BIFOLA (o\n"
              "                        COLA), que retiene cada trabajo: imprima en ella\n"
              "                        desde cualquier programa y luego ejecute\n"
              "                        bifola --jobs (como root: sudo bifola --add-queue)\n"
              "      --remove-queue[=COLA]\n"
              "                        quita esa cola, si es de BIFOLA\n"
              "      --help            esta ayuda\n"
              "      --version         nombre y version del programa\n");
    text += _("Cada faz sale a una cara, una pagina por hoja (las de un texto, verticales\n"
              "y sin escalar); lo demas (bandeja, calidad, color...) segun la impresora\n"
              "y lpoptions.\n");
    // The variable is named, not expanded: the user sees these same words even when it is set.
    text += _("Lo recordado de cada impresora esta en $XDG_CONFIG_HOME/bifola/settings\n"
              "(si no, en ~/.config/bifola/settings).\n");
    // Pages 1, 3, 5 go to fronts and 2, 4 to backs, the division PageIndex describes for a PDF
    // document.
    text += _("Un documento PDF se imprime con sus propias paginas: las impares al\n"
              "frente, las pares al dorso. Un documento PostScript se convierte antes a\n"
              "PDF con Ghostscript (gs, paquete ghostscript).\n");
    // The examples are pipes because copy_standard_input refuses an input that is the terminal.
    // Keys have to come from the terminal, since standard input is taken up by the document.
    text += _("Con - como documento se lee de la entrada (./- es un archivo llamado -),\n"
              "con cualquier opcion; las teclas, de la terminal. Por ejemplo:\n"
              "  ls -l | bifola -\n"
              "  man -t tar | bifola -\n");
    return text;
}

std::string licence_text()
{
    // Two plain C strings cannot be joined with +, so the first is made a std::string.
    return std::string(_("Copyright (C) 2026 los autores de BIFOLA\n")) +
           // TRANSLATORS: the licence's lines as GNU programs give them,
           // in English in the program's own language.
           _("License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
             "This is free software: you are free to change and redistribute it.\n"
             "There is NO WARRANTY, to the extent permitted by law.\n");
}
