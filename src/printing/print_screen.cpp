// The print progress image: what is to be printed, the bar (row 12) and
// the side, sheets and percentage fields written over it while printing.
#include "printing/print_screen.h"

#include "console/console.h"
#include "run/run_state.h"

namespace {

// With the line after the opening bracket as row 1 and columns counted from 1, the layout matches
// the field places in print_screen.h: the x after Faz is at column 43 of row 17, the first x of
// the sheets field at column 47 of row 18. A label that moves takes its constants with it. Row 12
// stays blank for the bar, whose 30 cells from column 26 lie under the inside of the upper box.
constexpr const char* characters = R"(


                        ┌──────────────────────────────┐
                        │                              │
                        │      TOTAL A IMPRIMIR        │
                        │                              │
                        │      Lineas  :               │
                        │      Paginas :               │
                        │                              │
                        │  La paciencia es una virtud  │
                        └──────────────────────────────┘


         ┌───────────────────────────────────────────────────────────┐
         │                   I M P R I M I E N D O                   │
         │                                                           │ █
         │                          Faz : x                          │ █
         │                 Paginas restantes: xxxxx                  │ █
         │              Porcentaje completado : xx %                 │ █
         └───────────────────────────────────────────────────────────┘ █
            ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀



)";

// c cyan: boxes, shadow and labels; L blinking light green: the banner;
// g green: the field labels of the lower box.
constexpr const char* colours = R"(


cccccccccccccccccccccccccccccccccccccccccccccccccccccccc
cccccccccccccccccccccccccccccccccccccccccccccccccccccccc
cccccccccccccccccccccccccccccccccccccccccccccccccccccccc
cccccccccccccccccccccccccccccccccccccccccccccccccccccccc
cccccccccccccccccccccccccccccccccccccccccccccccccccccccc
cccccccccccccccccccccccccccccccccccccccccccccccccccccccc
cccccccccccccccccccccccccccccccccccccccccccccccccccccccc
cccccccccccccccccccccccccccccccccccccccccccccccccccccccc
cccccccccccccccccccccccccccccccccccccccccccccccccccccccc


cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc
cccccccccccccccccccccccccccccLLLLLLLLLLLLLLLLLLLLLcccccccccccccccccccc
cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc
ccccccccccccccccccccccccccccccccccccgggggggccccccccccccccccccccccccccccc
cccccccccccccccccccccccccccggggggggggggggggggggggggccccccccccccccccccccc
ccccccccccccccccccccccccggggggggggggggggggggggggggggcccccccccccccccccccc
cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc
cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc



)";

}  // namespace

const ScreenImage& print_screen()
{
    // Made once, at the first call, and shared by later ones. A new letter in colours needs its
    // attribute in this list; L is light green, 0x0A, with the blink bit 0x80 added.
    static const ScreenImage image =
        make_screen_image(characters, colours, {{'c', 0x03}, {'L', 0x8A}, {'g', 0x02}});
    return image;
}

// Reads the totals, so start_print_counts has to come first. Putting the image up again, as
// show_side does for each side, wipes the bar and the progress fields until they are next written.
void show_print_screen()
{
    // The image goes first, as it would cover figures already written.
    console_put_image(print_screen());
    console_set_color(print_field_colour);
    console_goto(lines_to_print_column, lines_to_print_row);
    // Chosen by the kind of document alone: a booklet, whose progress goes by sides, still shows
    // its lines or document pages here.
    const std::int64_t lines =
        run_document_kind == DocumentKind::pdf ? counters.document_pages_to_print : counters.lines_to_print;
    // Through double, the 64-bit count needs no length modifier of its own in the format, and it
    // is exact up to 2^53.
    console_print("%.0f", static_cast<double>(lines));
    // The figure beside the Paginas label is the number of sheets.
    console_goto(sheets_to_print_column, sheets_to_print_row);
    console_print("%-5d", static_cast<int>(counters.sheets_to_print));
}
