#include "layout/layout_screen.h"

#include "text/cp437.h"
#include "text/translation.h"

namespace {

// Both layers are translated, the colours with the words: a language puts
// its key letters where its words have them. The fields stay where they
// are in every language.

// TRANSLATORS: the layout form, a glyph a cell of code page 437 (English
// needs only ASCII): keep every frame, the page sketch, the name field
// "xxxxxxxx.xxx" and each value field "(000)" where they are; reword to
// fit, never cut. The keys stay the letters P A S F I D E Q: say beside
// each value which key changes it. The colours are the next entry.
constexpr const char* layout_characters = N_(R"(
                                            Ancho de pagina
                                    ─────────────(000)────────────
        ┌───────────────┐          ┌────────────────┬───────────────┐
 ┌──────│  B I F O L A  │───────┐  │o| margen Sup. (000)          |o│   │
 │      │  Version 2.1  │       │  │o|--------------┴-------------|o│   │
 │      └───────────────┘       │  │o|                            |o│   │
 │                              │  │o|                            |o│   │
 │   File: xxxxxxxx.xxx         │  │o|                            |o│   │
 │                              │  │o|                            |o│   │
 │   Use las letras resaltadas  │  │o|                            |o│   │
 │   para modificar los valores │  │o|                            |o│   │
 │                              │  │o|margen Izq.      margen Der.|o│ longitud
 │   Minusculas : restan        │  │o| (000)                (000) |o│ de
 │   Mayusculas : suman         │  │o|                            |o│ Pagina
 │                              │  │o|                            |o│ (000)
 │     Pres. E para empezar     │  │o|                            |o│   │
 │     Pres. Q para abandonar   │  │o|                            |o│   │
 │                              │  │o|                            |o│   │
 │   El papel tiene dos caras;  │  │o|                            |o│   │
 │   la paciencia, solo una.    │  │o|                            |o│   │
 │                              │  │o|--------------┬-------------|o│   │
 └──────────────────────────────┘  │o| margen inF. (000)          |o│   │
                                   └────────────────┴───────────────┘
)");

// TRANSLATORS: the layout form's colours, a letter a cell of the entry
// before: '.' blank (light grey on black), 'o' the page sketch (light
// grey), 'x' its text limits (red), 'f' frames, labels, dimension lines and
// the value fields (cyan), 'T' title (white), 'N' the name line (light
// green), 'h' help words (light cyan), '*' the blinking E and Q (light red,
// blink), 'K' the key letters (light red). Move only the colours of your
// words with them.
constexpr const char* layout_colours = N_(R"(
............................................Kffffffffffffff
....................................ffffffffffffffffffffffffffffff
........fffffffffffffffff..........oooooooooooooooooxoooooooooooooooo
.ffffffff..TTTTTTTTTTT..fffffffff..ooo.fffffffKfff.fffff..........ooo...f
.f......f..TTTTTTTTTTT..f.......f..oooxxxxxxxxxxxxxxxxxxxxxxxxxxxxooo...f
.f......fffffffffffffffff.......f..ooo............................ooo...f
.f..............................f..ooo............................ooo...f
.f...NNNNNNNNNNNNNNNNNN.........f..ooo............................ooo...f
.f..............................f..ooo............................ooo...f
.f...fffffffffffffffffffffffff..f..ooo............................ooo...f
.f...ffffffffffffffffffffffffff.f..ooo............................ooo...f
.f..............................f..ooofffffffKfff......fffffffKfffooo.ffffffff
.f...hhhhhhhhhhhhhhhhhhh........f..ooo.fffff................fffff.ooo.ff
.f...hhhhhhhhhhhhhhhhhh.........f..ooo............................ooo.Kfffff
.f..............................f..ooo............................ooo.fffff
.f.....hhhhh***hhhhhhhhhhhh.....f..ooo............................ooo...f
.f.....hhhhh***hhhhhhhhhhhhhh...f..ooo............................ooo...f
.f..............................f..ooo............................ooo...f
.f...fffffffffffffffffffffffff..f..ooo............................ooo...f
.f...fffffffffffffffffffffff....f..ooo............................ooo...f
.f..............................f..oooxxxxxxxxxxxxxxxxxxxxxxxxxxxxooo...f
.ffffffffffffffffffffffffffffffff..ooo.fffffffffKf.fffff..........ooo...f
...................................oooooooooooooooooxoooooooooooooooo
)");

}  // namespace

const ScreenImage& layout_screen()
{
    static const ScreenImage image = make_screen_image(_(layout_characters), _(layout_colours),
                                                       {{'.', 0x07},
                                                        {'o', 0x07},
                                                        {'x', 0x04},
                                                        {'f', 0x03},
                                                        {'T', 0x0F},
                                                        {'N', 0x0A},
                                                        {'h', 0x0B},
                                                        {'*', 0x8C},
                                                        {'K', 0x0C}});
    return image;
}

std::string layout_document_name(std::string_view utf8_name)
{
    return cp437_fitted(utf8_name, document_name_width, document_name_cut_mark);
}
