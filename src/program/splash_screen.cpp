// The splash screen, shown once the document is open.
#include "program/splash_screen.h"

#include "text/translation.h"

namespace {

// Colours: c light cyan frame, W white frame, p light blue on grey panel,
// y yellow on grey title box and shadows, m magenta on grey title lines,
// w white on grey credits and notice, k black on grey, K the same blinking,
// . cyan on black.
// TRANSLATORS: the splash screen, 23 rows of 80 cells in code page 437.
// Keep its shape: every row 80 cells, every frame and box character where
// it is; reword to fit the texts in their places (the description from
// column 38 to 74 of rows 6 to 8, the notice from column 3 to 78 of rows
// 13 to 18, the key's line in the 26 cells of its brackets), never cut.
constexpr const char* characters = N_(R"(
████████████████████████████████████████████████████████████████████████████████
████████████████████████████████████████████████████████████████████████████████
████████████████████████████████████████████████████████████████████████████████
██████                                                                    ██████
█┌───────────────┐                                                        ██████
█│ B I F O L A   │ █                 Impresion a doble faz con cualquier  ██████
█│ Version 2.1   │ █                 impresora de una sola cara, por      ██████
█│ Julio de 1992 │ █                 los autores de BIFOLA                ██████
█└───────────────┘ █                                                      ██████
██ ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀                                                      ██████
██████                                                                    ██████
█■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■█
█■Este programa es de libre distribucion: copielo y regalelo a quien quiera,  ■█
█■siempre que lo entregue completo, sin cambios y sin cobrar por el.          ■█
█■Se ofrece tal como es. Sus autores no aceptan responsabilidad alguna por los■█
█■problemas, perdidas o danos que pudiera causar su uso. Uselo bajo su propio ■█
█■riesgo, y que sus hojas salgan siempre derechas.                            ■█
█■                                                     los autores de BIFOLA  ■█
█■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■█
██████                                                                    ██████
████████████████████████████████████████████████████████████████████████████████
████████████████████████████████████████████████████████████████████████████████
████████████████████████████[PRESIONE CUALQUIER TECLA]██████████████████████████)");

// One letter for each screen cell, 25 rows of 80, in step with the picture above. Both literals
// begin with a line break, so their first rows match; keep it in both. The two line up by
// character and not by byte, since a block or frame character takes several bytes in UTF-8 and its
// letter one. In the row of the key prompt, 28 letters come before the 26 K's, which fall exactly
// on the prompt's 26 characters, so a longer prompt needs more K's. The picture ends after 23
// rows: the two rows of dots have no characters above.
constexpr const char* colours = R"(
ccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccWWcc
WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWccWWcc
ccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccWWcc
ccWWccppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppccWWcc
cyyyyyyyyyyyyyyyyyppppppppppppppppppppppppppppppppppppppppppppppppppppppppccWWcc
cymmmmmmmmmmmmmmmypypppppppppppppppppwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwccWWcc
cymmmmmmmmmmmmmmmypypppppppppppppppppwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwccWWcc
cymmmmmmmmmmmmmmmypypppppppppppppppppwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwccWWcc
cyyyyyyyyyyyyyyyyypyppppppppppppppppppppppppppppppppppppppppppppppppppppppccWWcc
ccpyyyyyyyyyyyyyyyyyppppppppppppppppppppppppppppppppppppppppppppppppppppppccWWcc
ccWWccppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppccWWcc
cWcWcWcWcWcWcWcWcWcWcWcWcWcWcWcWcWcWcWcWcWcWcWcWcWcWcWcWcWcWcWcWcWcWcWcWcWcWcWcc
ccwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwWc
cWwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwcc
ccwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwWc
cWwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwcc
ccwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwWc
cWwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwcc
ccWcWcWcWcWcWcWcWcWcWcWcWcWcWcWcWcWcWcWcWcWcWcWcWcWcWcWcWcWcWcWcWcWcWcWcWcWcWcWc
ccWWcckkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkccWWcc
ccWWcccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc
ccWWccWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW
ccWWccccccccccccccccccccccccKKKKKKKKKKKKKKKKKKKKKKKKKKcccccccccccccccccccccccccc
................................................................................
................................................................................)";

}  // namespace

const ScreenImage& splash_screen()
{
    // Made on first use, once the language is chosen.
    static const ScreenImage image = make_screen_image(_(characters), colours,
        {{'.', 0x03}, {'c', 0x0B}, {'W', 0x0F}, {'p', 0x79}, {'y', 0x7E},
         {'m', 0x75}, {'w', 0x7F}, {'k', 0x70}, {'K', 0xF0}});
    return image;
}
