// The test sheets' images, in the colours of the program's other screens:
// the first as the split's, the question as the print screen's, the saved
// paper path as the turn-over's.
#include "printing/test_sheets_screens.h"

namespace {

// Text after the opening quote's line break is row 1, counted from 1 like the columns, so the box
// runs from row 3 to row 11 and its shadow lies on row 12. The printer's wait writes at row 15,
// clear of both. A taller box has to end above that row or the wait's message lands on it.
constexpr const char* test_characters = R"(


          ┌────────────────────────────────────────────────────────────┐
          │                                                            │
          │               H O J A S   D E   P R U E B A                │ █
          │                                                            │ █
          │  BIFOLA imprime dos hojas para saber como toma esta        │ █
          │  impresora el papel de vuelta: los dos frentes, y          │ █
          │  luego los dos dorsos. Ponga dos hojas en la bandeja.      │ █
          │                                                            │ █
          └────────────────────────────────────────────────────────────┘ █
             ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀)";

// c cyan box and shadow, B blinking light cyan title, b light cyan text.
constexpr const char* test_colours = R"(


          cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc
          cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc
          ccccccccccccccccBBBBBBBBBBBBBBBBBBBBBBBBBBBBBccccccccccccccccccc
          cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc
          cccbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbccccccccccc
          cccbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbccccccccccccc
          cccbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbccccccccc
          cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc
          cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc
             ccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc)";

// The field positions in the header are counted from this drawing, so a label cannot move without
// its constant. "Impresora :" fills columns 8 to 18, which puts the destination at column 20; its
// 56 cells end at column 75, just inside the border at 76. The answers A to D stand on rows 10 to
// 13 with their letters in column 10. A note of 66 cells from that column also ends at 75,
// covering the letter and text of C or D without touching the border.
constexpr const char* answer_characters = R"(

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
       ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀)";

// c cyan box, shadow and text; L blinking light green banner; g green
// labels of the fields; K light red letters of the answers.
constexpr const char* answer_colours = R"(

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
       ccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc)";

// Rows 10 and 12 are left blank inside the box for the title and the place of saving, written
// later from column 3; their 76 cells end at column 78, before the border at 79. On row 11 the
// first label ends at column 31 and the second at 54, so the values go at 33 and 56, one blank
// after each colon.
constexpr const char* saved_characters = R"(








┌─────────────────────────────────────────────────────────────────────────────┐
│                                                                             │
│ Dorsos del ultimo al primero:        Dorsos girados:                        │█
│                                                                             │█
│ Pres. R para imprimir la prueba otra vez, otra tecla para terminar          │█
└─────────────────────────────────────────────────────────────────────────────┘█
   ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀)";

// r red on black: blank cells; G light green: box and shadow; y yellow: text.
constexpr const char* saved_colours = R"(








GGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGG
GrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrG
GryyyyyyyyyyyyyyyyyyyyyyyyyyyyyrrrrrrrryyyyyyyyyyyyyyyrrrrrrrrrrrrrrrrrrrrrrrrGG
GrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrGG
GryyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyrrrrrrrrrrGG
GGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGG
rrrGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGG)";

}  // namespace

// The reference stays good until the program ends, so callers may keep it. The image is const and
// shared by all callers: whatever is written over it belongs on the console, not in here.
const ScreenImage& test_sheets_screen()
{
    // Built on the first call and kept for later ones, as the test can be printed several times in
    // a run. The letters match the colour drawing above: B is 0x8B, light cyan 0x0B with the blink
    // bit 0x80 added. The space has a pair too, because the colour rows are indented with spaces
    // up to the box.
    static const ScreenImage image =
        make_screen_image(test_characters, test_colours, {{' ', 0x03}, {'c', 0x03}, {'B', 0x8B}, {'b', 0x0B}});
    return image;
}

const ScreenImage& test_answer_screen()
{
    // K is 0x0C, the same light red as test_field_colour (12), so the letters to press look like
    // the filled-in values. A letter newly used in the colour drawing needs its pair in this list.
    static const ScreenImage image = make_screen_image(
        answer_characters, answer_colours, {{' ', 0x03}, {'c', 0x03}, {'L', 0x8A}, {'g', 0x02}, {'K', 0x0C}});
    return image;
}

const ScreenImage& test_saved_screen()
{
    // No pair for the space here: the colour rows start at column 1, and the cells left of the
    // shadow are marked r instead of being left blank.
    static const ScreenImage image =
        make_screen_image(saved_characters, saved_colours, {{'r', 0x04}, {'G', 0x0A}, {'y', 0x0E}});
    return image;
}
