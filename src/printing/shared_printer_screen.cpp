// The shared-printer image, in the turn-over's colours: another user's job
// went through the printer while the paper was being turned.
#include "printing/shared_printer_screen.h"

namespace {

constexpr const char* characters = R"(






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
   ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀)";

// r red on black: blank cells; G light green: box and shadow; y yellow:
// text; B blinking light red: the title.
constexpr const char* colours = R"(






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
rrrGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGG)";

}  // namespace

const ScreenImage& shared_printer_screen()
{
    static const ScreenImage image =
        make_screen_image(characters, colours, {{'r', 0x04}, {'G', 0x0A}, {'y', 0x0E}, {'B', 0x8C}});
    return image;
}
