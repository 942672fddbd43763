// Sentences that the end-to-end runs do not reach, each as the user reads
// it, with its arguments in place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "printing/print_messages.h"
#include "run/error_line.h"
#include "run/run_messages.h"

// Calls the message builders directly and compares whole strings, so any change of wording,
// spacing or punctuation fails here.
TEST(MessageSentences, BacksTurnedForTextAsRememberedOrAsked)
{
    EXPECT_EQ(rotate_backs_text(false, "laser", "/home/u/.config/bifola/impresoras"),
              "rotate-backs = yes de [laser] en /home/u/.config/bifola/impresoras gira solo paginas PDF, y los "
              "dorsos van como texto (--no-rotate-backs no los gira)");
    // The same printer and path are passed, but with true neither appears in the sentence.
    EXPECT_EQ(rotate_backs_text(true, "laser", "/home/u/.config/bifola/impresoras"),
              "--rotate-backs gira solo paginas PDF, y los dorsos van como texto");
}

TEST(MessageSentences, RepairsShowTheFirstThreeAndCountTheRest)
{
    const std::vector<std::string> five = {"a", "b", "c", "d", "e"};
    // Five repairs show three and count 5 - 3 = 2; the prefix and the newline come from
    // warning_line, not from repairs_text.
    EXPECT_EQ(warning_line(repairs_text("X.PDF", five)), "AVISO: qpdf reparo el PDF X.PDF (a; b; c; y 2 mas)\n");
    // Four is the shortest list that gets a count.
    EXPECT_EQ(repairs_text("X.PDF", {"a", "b", "c", "d"}), "qpdf reparo el PDF X.PDF (a; b; c; y 1 mas)");
    // At exactly three the count is dropped, not written as zero.
    EXPECT_EQ(repairs_text("X.PDF", {"a", "b", "c"}), "qpdf reparo el PDF X.PDF (a; b; c)");
    EXPECT_EQ(repairs_text("X.PDF", {"a"}), "qpdf reparo el PDF X.PDF (a)");
}

TEST(MessageSentences, NoFolderForTheSettings)
{
    EXPECT_EQ(no_settings_folder_text(), "no hay carpeta donde guardarlo (ni XDG_CONFIG_HOME ni HOME)");
}
