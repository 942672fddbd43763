// The shared-printer image, in the turn-over's colours: another user's job
// went through the printer while the paper was being turned.
#include "printing/shared_printer_screen.h"

#include "text/translation.h"

namespace {

// Both layers are translated, the colours with the words.

// TRANSLATORS: the screen shown before the other side when another
// user's job printed meanwhile, a glyph a cell of code page 437 (English
// needs only ASCII), 25 rows of at most 80 cells: keep the box and its
// shadow where they are, and the count of the jobs at column 53 of its
// row (after "usuarios desde el primer lado :", up to four cells); reword
// to fit, never cut. The colours are the next entry.
constexpr const char* characters = N_(R"(






┌─────────────────────────────────────────────────────────────────────────────┐
│                                                                             │
│                   I M P R E S O R A   C O M P A R T I D A                   │█
│                                                                             │█
│ OTRO TRABAJO SE IMPRIMIO EN ESTA IMPRESORA MIENTRAS SE DABA VUELTA EL PAPEL │█
│                                                                             │█
│ Trabajos de otros usuarios desde el primer lado :                           │█
│                                                                             │█
│ La pila de la bandeja puede tener hojas de esos trabajos, o faltarle        │█
│ algunas de las suyas: revisela antes de imprimir el otro lado.              │█
│                                                                             │█
│ Luego presione [ENTER]; ESC sale sin imprimir el otro lado                  │█
└─────────────────────────────────────────────────────────────────────────────┘█
   ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀)");

// TRANSLATORS: that screen's colours, a letter a cell of the entry before:
// r red on black (blank cells), G light green (box and shadow), y yellow
// (text), B blinking light red (the title). Move only the colours of your
// words with them.
constexpr const char* colours = N_(R"(






GGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGG
GrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrG
GrrrrrrrrrrrrrrrrrrrBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBrrrrrrrrrrrrrrrrrrrGG
GrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrGG
GryyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyrGG
GrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrGG
GryyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyrrrrrrrrrrrrrrrrrrrrrrrrrrrGG
GrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrGG
GryyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyrrrrrrrrGG
GryyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyrrrrrrrrrrrrrrGG
GrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrGG
GryyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyrrrrrrrrrrrrrrrrrrGG
GGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGG
rrrGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGG)");

}  // namespace

const ScreenImage& shared_printer_screen()
{
    static const ScreenImage image =
        make_screen_image(_(characters), _(colours), {{'r', 0x04}, {'G', 0x0A}, {'y', 0x0E}, {'B', 0x8C}});
    return image;
}
