// The turn-over image: put the printed sheets back for the other side.
#include "printing/turn_screen.h"

#include "text/translation.h"

namespace {

// Both layers are translated, the colours with the words.

// TRANSLATORS: the turn-over screen, a glyph a cell of code page 437
// (English needs only ASCII), 25 rows of at most 80 cells: keep the box and
// its shadow where they are and reword to fit, never cut. The colours are
// the next entry.
constexpr const char* characters = N_(R"(








┌─────────────────────────────────────────────────────────────────────────────┐
│ PREPARE LA IMPRESORA Y EL PAPEL PARA IMPRIMIR EL PROXIMO LADO DEL DOCUMENTO │
│ Luego presione [ENTER]                                                      │█
└─────────────────────────────────────────────────────────────────────────────┘█
   ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀











)");

// TRANSLATORS: the turn-over screen's colours, a letter a cell of the
// entry before: r red on black (blank cells), G light green (box and
// shadow), y yellow (text). Move only the colours of your words with them.
constexpr const char* colours = N_(R"(








GGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGG
GryyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyrG
GryyyyyyyyyyyyyyyyyyyyyyrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrGG
GGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGG
rrrGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGG











)");

}  // namespace

const ScreenImage& turn_screen()
{
    static const ScreenImage image =
        make_screen_image(_(characters), _(colours), {{'r', 0x04}, {'G', 0x0A}, {'y', 0x0E}});
    return image;
}
