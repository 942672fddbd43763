// The screen shown while the document is split into pages.
#include "pagination/split_screen.h"

#include "text/translation.h"

namespace {

// TRANSLATORS: the split screen, a glyph a cell of code page 437 (English
// needs only ASCII): keep the box and its shadow where they are, and each
// text in the cells of its colour: the title (blinking) on row 5 from
// column 29 to 52, "Lineas :" and "Paginas :" ending on column 40 (their
// counts follow at column 42), the last line from column 31 to 50.
constexpr const char* characters = N_(R"(


                        ┌──────────────────────────────┐
                        │                              │
                        │   Procesando el documento!   │ █
                        │                              │ █
                        │       Lineas :               │ █
                        │      Paginas :               │ █
                        │                              │ █
                        │     sea paciente hombre!     │ █
                        └──────────────────────────────┘ █
                           ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀)");

// Colours: c cyan box and shadow, B blinking light cyan, b light cyan.
constexpr const char* colours = R"(


                        cccccccccccccccccccccccccccccccc
                        cccccccccccccccccccccccccccccccc
                        ccccBBBBBBBBBBBBBBBBBBBBBBBBcccccc
                        cccccccccccccccccccccccccccccccccc
                        ccccccccbbbbbbbbcccccccccccccccccc
                        cccccccbbbbbbbbbcccccccccccccccccc
                        cccccccccccccccccccccccccccccccccc
                        ccccccbbbbbbbbbbbbbbbbbbbbcccccccc
                        cccccccccccccccccccccccccccccccccc
                           ccccccccccccccccccccccccccccccc)";

}  // namespace

const ScreenImage& split_screen()
{
    static const ScreenImage image =
        make_screen_image(_(characters), colours, {{' ', 0x03}, {'c', 0x03}, {'B', 0x8B}, {'b', 0x0B}});
    return image;
}
