// The layout form in English, in the real program in a pseudo-terminal: the
// same picture as the Spanish form with its words in English and each key
// beside the value it changes, the fields where they are in Spanish, and
// the English that bifola keeps in every language.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "expected_form.h"
#include "support/e2e_run.h"
#include "support/run_fixture.h"
#include "support/screen_fixture.h"
#include "support/screen_wait.h"
#include "support/terminal_session.h"

namespace {

// A run on a document of three 80-column lines (the longest line measures
// 81), its page files in the test's folder, no print server.
std::unique_ptr<TerminalSession> start_in_english(const TempDir& dir, const std::string& name)
{
    std::string document;
    for (char letter : {'a', 'b', 'c'})
        document += std::string(80, letter) + "\r\n";
    write_file((dir.path() / name).string(), document);
    SessionOptions options;
    options.arguments = {name, dir.str() + "/"};
    options.working_directory = dir.str();
    options.environment["CUPS_SERVER"] = dir.str() + "/no-server.sock";
    in_english(options);
    auto session = std::make_unique<TerminalSession>(options);
    pass_splash_in_any_language(*session, step_timeout);
    EXPECT_TRUE(session->wait_for_text_at("A: page width", 45, 1, step_timeout)) << session->screen_text();
    return session;
}

struct FormCase {
    const char* name;
    std::string document_name;
    std::string keys;        // typed on the form
    std::string shown_name;  // as the form shows it
    PageLayout layout;       // the values it shows then
};
void PrintTo(const FormCase& c, std::ostream* out) { *out << c.name; }

PageLayout after_keys()
{
    // "d" pushed back to 81 by the longest line, then "SSpAAfI": the left
    // margin has no room left (81 - 81).
    PageLayout l;
    l.top_margin = 5;
    l.page_length = 71;
    l.page_width = 82;
    l.text_end_line = 68;
    l.left_margin = 0;
    l.text_end_column = 81;
    return l;
}

class EnglishLayoutForm : public testing::TestWithParam<FormCase> {};

TEST_P(EnglishLayoutForm, IsTheSpanishFormsPictureInEnglishWithItsFieldsInPlace)
{
    const FormCase& c = GetParam();
    TempDir dir;
    auto session = start_in_english(dir, c.document_name);
    if (!c.keys.empty()) {
        session->send(c.keys);
        // The last key's value, at the page length's field.
        ASSERT_TRUE(session->wait_for_text_at(" 68", 53, 22, step_timeout)) << session->screen_text();
    }
    const ScreenFixture form = expected_form(c.shown_name, c.layout, english_form);
    const std::string differences = compare_screen(form, screen_once_matching(*session, form));
    EXPECT_TRUE(differences.empty()) << differences;
}

INSTANTIATE_TEST_SUITE_P(
    Forms, EnglishLayoutForm,
    testing::Values(FormCase{"Defaults", "NOTA.TXT", "", "NOTA.TXT", PageLayout{}},
                    FormCase{"AfterTheKeys", "NOTA.TXT", "dSSpAAfI", "NOTA.TXT", after_keys()},
                    FormCase{"LongNameCut", "INFORME_ANUAL_1992.TXT", "", "INFORME_ANU~", PageLayout{}}),
    [](const testing::TestParamInfo<FormCase>& info) { return std::string(info.param.name); });

// Q leaves with the words bifola says in English in every language.
TEST(EnglishLayoutFormKeys, QuitSaysExitingBifola)
{
    TempDir dir;
    auto session = start_in_english(dir, "NOTA.TXT");
    session->send("q");
    EXPECT_EQ(session->wait_exit(step_timeout), 0);
    EXPECT_EQ(session->standard_output(), "EXITING BIFOLA\n");
}

}  // namespace
