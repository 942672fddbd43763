// The list of the user's jobs held on BIFOLA's queues, in the colours of
// the test sheets' screens: the queue and the printer at the top, one row a
// document, the keys at the foot.
#include "program/held_jobs_screen.h"

#include "text/translation.h"

namespace {

// TRANSLATORS: the screen of bifola --jobs, 24 lines of 80 cells at most
// (code page 437 glyphs). Keep every line where it is and each heading,
// label and key where it starts: the list's fields are written at fixed
// columns under "Documento", "Enviado", "Tamano" and "Paginas" (the last
// two end where they end here), the keys' words start after them.
constexpr const char* characters = N_(R"(

┌─────────────────────────────────────────────────────────────────────────────┐
│                     T R A B A J O S   R E T E N I D O S                     │█
│                                                                             │█
│ Cola      :                                                                 │█
│ Impresora :                                                                 │█
│                                                                             │█
│ Documento                            Enviado             Tamano  Paginas    │█
│ ────────────────────────────────────────────────────────────────────────    │█
│                                                                             │█
│                                                                             │█
│                                                                             │█
│                                                                             │█
│                                                                             │█
│                                                                             │█
│                                                                             │█
│                                                                             │█
│                                                                             │█
│                                                                             │█
│                                                                             │█
│                                                                             │█
│ ↑↓ elegir        ENTER imprimir a doble faz         ESC salir sin imprimir  │█
└─────────────────────────────────────────────────────────────────────────────┘█
   ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀)");

// c cyan frame, shadow and blanks; T blinking light cyan title; g light
// green labels of the fields; b light cyan headings and words of the keys;
// K light red keys.
constexpr const char* colours = R"(

ccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc
ccccccccccccccccccccccTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTccccccccccccccccccccccc
cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc
ccgggggggggggccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc
ccgggggggggggccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc
cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc
ccbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbcccccc
ccbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbcccccc
cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc
cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc
cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc
cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc
cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc
cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc
cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc
cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc
cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc
cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc
cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc
cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc
ccKKcbbbbbbccccccccKKKKKcbbbbbbbbbbbbbbbbbbbbcccccccccKKKcbbbbbbbbbbbbbbbbbbcccc
cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc
cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc)";

}  // namespace

const ScreenImage& held_jobs_screen()
{
    static const ScreenImage image =
        make_screen_image(_(characters), colours, {{'c', 0x03}, {'T', 0x8B}, {'g', 0x0A}, {'b', 0x0B}, {'K', 0x0C}});
    return image;
}
