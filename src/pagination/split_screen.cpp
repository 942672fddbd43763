// The screen shown while the document is split into pages.
#include "pagination/split_screen.h"

namespace {

// The counts are written at column 42 of rows 7 and 8, counted from 1 after the opening line
// break, which is one blank past the colons of "Lineas :" and "Paginas :". If the box or these
// labels move, show_lines_written and the show_count calls of both splits must change too.
constexpr const char* characters = R"(


                        ┌──────────────────────────────┐
                        │                              │
                        │   Procesando el documento!   │ █
                        │                              │ █
                        │       Lineas :               │ █
                        │      Paginas :               │ █
                        │                              │ █
                        │     sea paciente hombre!     │ █
                        └──────────────────────────────┘ █
                           ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀)";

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
    // Made on the first call and reused after it. A blank in the colour picture gets the same cyan
    // as 'c', and 0x8B is the light cyan 0x0B with the blink bit 0x80 added.
    static const ScreenImage image =
        make_screen_image(characters, colours, {{' ', 0x03}, {'c', 0x03}, {'B', 0x8B}, {'b', 0x0B}});
    return image;
}
