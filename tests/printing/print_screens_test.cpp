// The two images of the print stage against their pictures, cell by cell.
#include <gtest/gtest.h>

#include "printing/print_screen.h"
#include "printing/turn_screen.h"
#include "support/screen_fixture.h"

TEST(PrintScreens, PrintImageMatchesItsPicture)
{
    std::string differences =
        compare_screen(load_screen_fixture("printing/fixtures/print.screen"), print_screen());
    EXPECT_TRUE(differences.empty()) << differences;
}

TEST(PrintScreens, TurnOverImageMatchesItsPicture)
{
    std::string differences =
        compare_screen(load_screen_fixture("printing/fixtures/turn.screen"), turn_screen());
    EXPECT_TRUE(differences.empty()) << differences;
}
