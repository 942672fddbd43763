// The language the program speaks, chosen as gettext chooses it, through
// the real binary run from the build tree: its own Spanish wherever no
// catalogue applies, English wherever gettext picks the English one.
#include <gtest/gtest.h>

#include <string>

#include "support/child_environment.h"
#include "support/e2e_run.h"
#include "support/screen_fixture.h"
#include "support/screen_wait.h"
#include "support/terminal_session.h"

namespace {

// What the program writes without arguments (its usage text) in a
// language.
std::string usage_in(const RunLanguage& language)
{
    std::map<std::string, std::string> environment{{"LANG", language.locale}};
    if (!language.languages.empty())
        environment["LANGUAGE"] = language.languages;
    PlainRun run = run_plain({}, environment);
    EXPECT_EQ(run.status, 0) << run.output << run.errors;
    return run.output;
}

const std::string& spanish_usage()
{
    static const std::string text = usage_in({});
    return text;
}

// The English catalogue, found beside the program in the build tree.
const std::string& english_usage()
{
    static const std::string text = usage_in({"C.UTF-8", "en"});
    return text;
}

struct Choice {
    RunLanguage language;
    bool english;
};

std::string described(const RunLanguage& language)
{
    return "LANG=" + language.locale + (language.languages.empty() ? "" : " LANGUAGE=" + language.languages);
}

void expect_choices(std::initializer_list<Choice> choices)
{
    ASSERT_NE(spanish_usage().find("PARAMETROS:  BIFOLA filename path\n"), std::string::npos) << spanish_usage();
    ASSERT_NE(english_usage(), spanish_usage())
        << "under LANGUAGE=en the program found no English for its usage text in the catalogue built "
           "beside it (locale/en/LC_MESSAGES/bifola.mo)";
    for (const Choice& choice : choices) {
        SCOPED_TRACE(described(choice.language));
        EXPECT_EQ(usage_in(choice.language), choice.english ? english_usage() : spanish_usage());
    }
}

}  // namespace

// C and POSIX ignore LANGUAGE; C.UTF-8 reads it. A language without a
// catalogue (French), named by LANGUAGE or by a locale, installed or not,
// leaves the Spanish.
TEST(LanguageChoice, SpanishUnlessACatalogueApplies)
{
    expect_choices({
        {{"C", ""}, false},
        {{"C", "en"}, false},
        {{"POSIX", "en"}, false},
        {{"C.UTF-8", ""}, false},
        {{"C.UTF-8", "fr"}, false},
        {{"fr_FR.UTF-8", ""}, false},
        {{"C.UTF-8", "en"}, true},
        {{"C.UTF-8", "fr:en"}, true},
    });
}

TEST(LanguageChoice, SpanishAndEnglishLocales)
{
    for (const char* locale : {"es_ES.UTF-8", "en_US.UTF-8"})
        if (auto why = missing_locale(locale); !why.empty())
            GTEST_SKIP() << why;
    expect_choices({
        {{"es_ES.UTF-8", ""}, false},
        {{"es_ES.UTF-8", "fr"}, false},
        {{"es_ES.UTF-8", "en"}, true},
        {{"es_ES.UTF-8", "fr:en"}, true},
        {{"en_US.UTF-8", ""}, true},
        {{"en_US.UTF-8", "es"}, false},
    });
}

// In the terminal too, and with a real locale's character type: under a
// Spanish locale the splash is the Spanish image, or the English one when
// LANGUAGE asks for English first, cell for cell.
TEST(LanguageChoice, TheSplashUnderASpanishLocale)
{
    if (auto why = missing_locale("es_ES.UTF-8"); !why.empty())
        GTEST_SKIP() << why;
    struct Case {
        const char* languages;
        const char* fixture;
    };
    for (const Case& c : {Case{"", "program/fixtures/splash.screen"}, Case{"fr", "program/fixtures/splash.screen"},
                          Case{"fr:en", "program/fixtures/splash-en.screen"}}) {
        SCOPED_TRACE(std::string("LANGUAGE=") + c.languages);
        TempDir dir;
        SessionOptions options;
        options.arguments = {write_document(dir, 10)};
        options.environment["TMPDIR"] = dir.str();
        options.language = {"es_ES.UTF-8", c.languages};
        TerminalSession session(options);
        const ScreenFixture expected = load_screen_fixture(c.fixture);
        EXPECT_EQ(compare_screen(expected, screen_once_matching(session, expected, step_timeout)), "");
    }
}
