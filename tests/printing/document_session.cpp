/*
 * Drives the program through a PDF document's printing and works out the pages each side should
 * hold from the document as read, for comparison with what was received.
 */
#include "document_session.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "print_session.h"
#include "support/pdf_words.h"
#include "support/run_fixture.h"

void print_document(TerminalSession& session, bool backs)
{
    pass_splash(session);
    // A fatal failure inside print_sides returns only from there; this stops the checks below too.
    ASSERT_NO_FATAL_FAILURE(print_sides(session, backs));
    EXPECT_EQ(session.terminal_output().find("Ancho de pagina"), std::string::npos) << "no layout form for a PDF";
    EXPECT_EQ(session.terminal_output().find("PREPARE LA IMPRESORA") != std::string::npos, backs);
}

std::vector<PageSeen> expected_side(const std::vector<PageSeen>& document, const Side& side, int turn)
{
    std::vector<PageSeen> pages;
    for (int number : side) {
        // Both 5 and -5 take index 4; 0 or a number past the end makes at() throw.
        PageSeen page = document.at(static_cast<std::size_t>(std::abs(number) - 1));
        // Only the text goes: the blank keeps its page's size and is turned like the others.
        if (number < 0)
            page.text.clear();
        // A page at 90 turned by 180 gives 270; 270 wraps to 90.
        page.rotate = (page.rotate + turn) % 360;
        pages.push_back(page);
    }
    return pages;
}

std::vector<std::string> texts_of(const std::vector<PageSeen>& pages)
{
    std::vector<std::string> texts;
    for (const PageSeen& page : pages)
        texts.push_back(page.text);
    return texts;
}

std::string side_file(const std::string& received, const TempDir& dir, const std::string& name)
{
    std::string path = (dir.path() / name).string();
    write_file(path, pdf_in_job(received));
    EXPECT_EQ(qpdf_check_problems(path), "") << name;
    return path;
}

std::vector<PageSpec> mixed_pages()
{
    return {{"pagina 1", "Letter"},
            {"pagina 2", "A4", true},
            {"pagina 3", "A5"},
            {"pagina 4", "Letter", false, 90},
            {"pagina 5", "Legal"}};
}

std::vector<PageSpec> seven_pages()
{
    std::vector<PageSpec> pages = mixed_pages();
    pages.push_back({"pagina 6", "A4"});
    // An odd count leaves the fourth sheet without a back.
    pages.push_back({"pagina 7", "A5", true});
    return pages;
}
