// The turn-over image: put the printed sheets back for the other side.
#include "printing/turn_screen.h"

namespace {

constexpr const char* characters = R"(








┌─────────────────────────────────────────────────────────────────────────────┐
│ PREPARE LA IMPRESORA Y EL PAPEL PARA IMPRIMIR EL PROXIMO LADO DEL DOCUMENTO │
│ Luego presione [ENTER]                                                      │█
└─────────────────────────────────────────────────────────────────────────────┘█
   ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀











)";

// r red on black: blank cells; G light green: box and shadow; y yellow: text.
constexpr const char* colours = R"(








GGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGG
GryyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyrG
GryyyyyyyyyyyyyyyyyyyyyyrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrGG
GGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGG
rrrGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGG











)";

}  // namespace

const ScreenImage& turn_screen()
{
    static const ScreenImage image =
        make_screen_image(characters, colours, {{'r', 0x04}, {'G', 0x0A}, {'y', 0x0E}});
    return image;
}
