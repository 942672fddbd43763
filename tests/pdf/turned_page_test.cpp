// A page placed turned half a turn on its sheet, as a back for a printer
// that is reloaded end over end: read back with poppler, every word of it
// lies where the same page upright has it, mirrored through the sheet's
// centre, reading the same; its sheet is the same size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pdf/pdf_sheets.h"
#include "support/e2e_run.h"
#include "support/pdf_words.h"
#include "support/run_fixture.h"

namespace {

constexpr double tolerance = 0.05;  // points
constexpr Placement half_turn{0, 0, 1, 1, 2};

// Margins that differ on every edge: the grid is centred on the sheet all
// the same, so a turned page lies on the upright one's cells.
Paper uneven_a4() { return Paper{"iso_a4_210x297mm", 595.28, 841.89, 10, 40, 30, 20}; }

// One page of 72 lines of 80 cells, words placed so that no two are alike
// in both text and place, drawn at the placement.
PdfPage drawn_page(const TempDir& dir, const Placement& placement, const std::string& name)
{
    std::string pdf;
    PdfSheets sheets([&](std::string_view bytes) { pdf.append(bytes); return true; }, uneven_a4(), 80, 72,
                     TextCoding::cp437);
    for (int line = 0; line < 72; ++line)
        sheets.add_line(line % 9 == 3 ? std::string(line % 13, ' ') + "linea " + std::to_string(line + 1) : "");
    sheets.end_page(placement);
    EXPECT_TRUE(sheets.finish()) << sheets.error().reason;
    const std::string path = (dir.path() / name).string();
    write_file(path, pdf);
    std::vector<PdfPage> pages = read_pdf_words(path);
    EXPECT_EQ(pages.size(), 1u);
    return pages.empty() ? PdfPage{} : pages.front();
}

TEST(TurnedPage, HasEveryWordMirroredThroughTheSheetsCentre)
{
    TempDir dir;
    const PdfPage upright = drawn_page(dir, whole_sheet, "upright.pdf");
    const PdfPage turned = drawn_page(dir, half_turn, "turned.pdf");
    EXPECT_NEAR(turned.width, upright.width, tolerance);
    EXPECT_NEAR(turned.height, upright.height, tolerance);
    ASSERT_EQ(upright.words.size(), 16u);  // eight lines of two words
    ASSERT_EQ(turned.words.size(), upright.words.size());
    for (const PdfWord& word : upright.words) {
        const double x_min = upright.width - word.x_max, x_max = upright.width - word.x_min;
        const double y_min = upright.height - word.y_max, y_max = upright.height - word.y_min;
        int found = 0;
        for (const PdfWord& other : turned.words)
            if (other.text == word.text && std::abs(other.x_min - x_min) < tolerance &&
                std::abs(other.x_max - x_max) < tolerance && std::abs(other.y_min - y_min) < tolerance &&
                std::abs(other.y_max - y_max) < tolerance)
                ++found;
        EXPECT_EQ(found, 1) << word.text << " at " << word.x_min << "," << word.y_min;
    }
}

}  // namespace
