// The test sheets' images, in the colours of the program's other screens:
// the first as the split's, the question as the print screen's, the saved
// paper path as the turn-over's.
#include "printing/test_sheets_screens.h"

#include "text/translation.h"

namespace {

// Every layer is translated, the colours with the words; the fields stay
// where they are in every language.

// TRANSLATORS: the test sheets' first screen, a glyph a cell of code page
// 437 (English needs only ASCII), 25 rows of at most 80 cells: keep the box
// and its shadow where they are and reword to fit, never cut. The colours
// are the next entry.
constexpr const char* test_characters = N_(R"(


          ┌────────────────────────────────────────────────────────────┐
          │                                                            │
          │               H O J A S   D E   P R U E B A                │ █
          │                                                            │ █
          │  BIFOLA imprime dos hojas para saber como toma esta        │ █
          │  impresora el papel de vuelta: los dos frentes, y          │ █
          │  luego los dos dorsos. Ponga dos hojas en la bandeja.      │ █
          │                                                            │ █
          └────────────────────────────────────────────────────────────┘ █
             ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀)");

// TRANSLATORS: the colours of the entry before, a letter a cell: c cyan
// (box and shadow), B blinking light cyan (the title), b light cyan
// (text). Move only the colours of your words with them.
constexpr const char* test_colours = N_(R"(


          cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc
          cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc
          ccccccccccccccccBBBBBBBBBBBBBBBBBBBBBBBBBBBBBccccccccccccccccccc
          cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc
          cccbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbccccccccccc
          cccbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbccccccccccccc
          cccbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbccccccccc
          cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc
          cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc
             ccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc)");

// TRANSLATORS: the question of what came out of the printer, a glyph a
// cell of code page 437 (English needs only ASCII), 25 rows of at most 80
// cells: keep the box and its shadow where they are, and the fields after
// "Impresora :" (column 20, 56 cells), "Dorsos del ultimo al primero :"
// (column 39) and "Dorsos girados :" (column 62), three cells each. The
// answers' letters stay A B C D; the rows of C and D (12 and 13, from
// column 10) give way to a note on a printer that takes text. Reword to
// fit, never cut. The colours are the next entry.
constexpr const char* answer_characters = N_(R"(

    ┌──────────────────────────────────────────────────────────────────────┐
    │                      C O M O   S A L I E R O N                       │
    │                                                                      │ █
    │  Impresora :                                                         │ █
    │  Dorsos del ultimo al primero :       Dorsos girados :               │ █
    │                                                                      │ █
    │  Mire cada hoja de los dos lados, dandola vuelta como una pagina:    │ █
    │                                                                      │ █
    │    A  cada dorso detras de su frente, y derecho                      │ █
    │    B  cada dorso detras del otro frente                              │ █
    │    C  cada dorso detras de su frente, pero cabeza abajo              │ █
    │    D  detras del otro frente, y cabeza abajo                         │ █
    │                                                                      │ █
    │  Pres. la letra de lo que salio; ESC sale sin guardar                │ █
    └──────────────────────────────────────────────────────────────────────┘ █
       ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀)");

// TRANSLATORS: the colours of the entry before, a letter a cell: c cyan
// (box, shadow and text), L blinking light green (the banner), g green
// (the labels of the fields), K light red (the letters of the answers).
// Move only the colours of your words with them.
constexpr const char* answer_colours = N_(R"(

    cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc
    cccccccccccccccccccccccLLLLLLLLLLLLLLLLLLLLLLLLLcccccccccccccccccccccccc
    cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc
    cccgggggggggggcccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc
    cccggggggggggggggggggggggggggggggcccccccggggggggggggggggcccccccccccccccccc
    cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc
    cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc
    cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc
    cccccKcccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc
    cccccKcccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc
    cccccKcccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc
    cccccKcccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc
    cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc
    cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc
    cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc
       ccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc)");

// TRANSLATORS: the paper path saved, a glyph a cell of code page 437
// (English needs only ASCII), 25 rows of at most 80 cells: keep the box and
// its shadow where they are. Row 10 (the title) and row 12 (where it was
// saved) are written from column 3; the values after "Dorsos del ultimo al
// primero:" (column 33) and "Dorsos girados:" (column 56), three cells
// each. The key R stays R. Reword to fit, never cut. The colours are the
// next entry.
constexpr const char* saved_characters = N_(R"(








┌─────────────────────────────────────────────────────────────────────────────┐
│                                                                             │
│ Dorsos del ultimo al primero:        Dorsos girados:                        │█
│                                                                             │█
│ Pres. R para imprimir la prueba otra vez, otra tecla para terminar          │█
└─────────────────────────────────────────────────────────────────────────────┘█
   ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀)");

// TRANSLATORS: the colours of the entry before, a letter a cell: r red on
// black (blank cells), G light green (box and shadow), y yellow (text).
// Move only the colours of your words with them.
constexpr const char* saved_colours = N_(R"(








GGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGG
GrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrG
GryyyyyyyyyyyyyyyyyyyyyyyyyyyyyrrrrrrrryyyyyyyyyyyyyyyrrrrrrrrrrrrrrrrrrrrrrrrGG
GrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrGG
GryyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyrrrrrrrrrrGG
GGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGG
rrrGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGG)");

}  // namespace

const ScreenImage& test_sheets_screen()
{
    static const ScreenImage image =
        make_screen_image(_(test_characters), _(test_colours), {{' ', 0x03}, {'c', 0x03}, {'B', 0x8B}, {'b', 0x0B}});
    return image;
}

const ScreenImage& test_answer_screen()
{
    static const ScreenImage image = make_screen_image(
        _(answer_characters), _(answer_colours), {{' ', 0x03}, {'c', 0x03}, {'L', 0x8A}, {'g', 0x02}, {'K', 0x0C}});
    return image;
}

const ScreenImage& test_saved_screen()
{
    static const ScreenImage image =
        make_screen_image(_(saved_characters), _(saved_colours), {{'r', 0x04}, {'G', 0x0A}, {'y', 0x0E}});
    return image;
}
