// The settings file's text from below: what each text remembers for each
// destination or where it is damaged, and the text that saving a paper
// path makes of it (comments and other destinations kept, damage turned
// into comments), which always reads back as saved.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "files/paper_path_settings.h"
#include "printing/print_messages.h"
#include "support/run_fixture.h"

namespace {

// Destinations in short: "name:RT", R the backs reversed, T turned, '-' not.
std::string described(const PaperPathSettings& settings)
{
    std::string text;
    for (const auto& [name, path] : settings.destinations) {
        // The space goes in only before a second or later destination, so settings without
        // destinations give an empty string, as the cases with no section expect.
        if (!text.empty())
            text += ' ';
        // Both marks are written for each destination, so a backs-reversed path that is not turned
        // reads "oficina:R-" and one with neither reads "oficina:--".
        text += name + ":" + (path.reverse_backs ? "R" : "-") + (path.rotate_backs ? "T" : "-");
    }
    return text;
}

struct ParseCase {
    const char* name;
    std::string text;
    std::string destinations;  // as described(); before the damage, if any
    int damaged_line;          // 0: none
    std::string damage;
};
void PrintTo(const ParseCase& c, std::ostream* out) { *out << c.name; }

const std::vector<ParseCase> parse_cases{
    {"Empty", "", "", 0, ""},
    {"OnlyComments", "# uno\n; dos\n\n   \t\n   # tres\n", "", 0, ""},
    {"OneDestination", "[oficina]\nreverse-backs = yes\n", "oficina:R-", 0, ""},
    {"KeysLeftOutAreNo", "[oficina]\n", "oficina:--", 0, ""},
    {"AnyCaseAndSpacing", "[ oficina ]\r\n  Reverse-Backs=YES \r\nrotate-backs\t=  No\r\n", "oficina:R-", 0, ""},
    {"NoLastLineEnd", "[a]\nrotate-backs = yes", "a:-T", 0, ""},
    {"SeveralWithInstances", "[a]\nrotate-backs = yes\n\n[a/dos]\nreverse-backs = yes\nrotate-backs = yes\n",
     "a:-T a/dos:RT", 0, ""},
    {"KeyOutsideASection", "# arriba\nreverse-backs = yes\n[a]\n", "", 2,
     "reverse-backs fuera de una seccion [impresora]"},
    {"OtherValue", "[a]\nrotate-backs = yes\n[b]\nreverse-backs = si\n", "a:-T b:--", 4,
     "valor no valido de reverse-backs: \"si\" (yes o no)"},
    {"EmptyValue", "[a]\nrotate-backs =\n", "a:--", 2, "valor no valido de rotate-backs: \"\" (yes o no)"},
    {"UnknownKey", "[a]\ncopies = 2\n", "a:--", 2, "clave desconocida: copies"},
    {"NeitherSectionNorSetting", "[a]\nreverse-backs yes\n", "a:--", 2,
     "no es [impresora], clave = valor ni comentario"},
    {"UnclosedSection", "[a]\nreverse-backs = yes\n[b\n", "a:R-", 3,
     "no es [impresora], clave = valor ni comentario"},
    {"SectionWithoutName", "[ ]\n", "", 1, "seccion sin nombre"},
    {"SectionTwice", "[a]\n[b]\n[a]\n", "a:-- b:--", 3, "[a] repetida"},
    {"KeyTwice", "[a]\nrotate-backs = no\nrotate-backs = yes\n", "a:--", 3, "rotate-backs repetida en [a]"},
    {"SameKeyInTwoSections", "[a]\nrotate-backs = yes\n[b]\nrotate-backs = yes\n", "a:-T b:-T", 0, ""},
};

class SettingsParse : public testing::TestWithParam<ParseCase> {};

TEST_P(SettingsParse, GivesEachDestinationsPathOrTheFirstDamagedLine)
{
    const ParseCase& c = GetParam();
    PaperPathSettings settings = parse_paper_path_settings(c.text);
    // Compared for damaged texts too, since the destinations read before the damage must still be
    // there.
    EXPECT_EQ(described(settings), c.destinations);
    EXPECT_EQ(settings.damage.line, c.damaged_line);
    // For an undamaged text this also checks that no message is made, as the expected damage is
    // then empty.
    EXPECT_EQ(settings_damage_text(settings.damage), c.damage);
}

// The case's name becomes part of the test's name, so it has to be unique in the list and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Texts, SettingsParse, testing::ValuesIn(parse_cases),
                         [](const auto& info) { return std::string(info.param.name); });

struct SaveCase {
    const char* name;
    std::string before;
    // Reversed first, then turned: {true, false} is saved as reverse-backs = yes and rotate-backs
    // = no.
    PaperPath path;  // saved for "a"
    std::string after;
};
void PrintTo(const SaveCase& c, std::ostream* out) { *out << c.name; }

// A key already in the section is rewritten on its own line, and a missing one goes right after
// the section's last key, before any closing comment. In DamageBecomesComments the second [a]
// turns into a comment, so the rotate-backs = yes below it now belongs to the first [a] and is
// rewritten as no; reverse-backs, whose only line was damaged, is added after it.
const std::vector<SaveCase> save_cases{
    {"AfterAnotherDestination", "[b]\nrotate-backs = yes\n", {true, false},
     "[b]\nrotate-backs = yes\n\n[a]\nreverse-backs = yes\nrotate-backs = no\n"},
    {"AfterABlankLineAlready", "# mio\n\n", {false, true}, "# mio\n\n[a]\nreverse-backs = no\nrotate-backs = yes\n"},
    {"NoLastLineEnd", "[b]\nrotate-backs = yes", {false, false},
     "[b]\nrotate-backs = yes\n\n[a]\nreverse-backs = no\nrotate-backs = no\n"},
    {"BothKeysInPlace", "# c\n[a]\n# por que\nreverse-backs = no\n\nRotate-Backs=YES\n[b]\n", {true, false},
     "# c\n[a]\n# por que\nreverse-backs = yes\n\nrotate-backs = no\n[b]\n"},
    {"MissingKeyAfterTheSectionsLast", "[a]\nrotate-backs = no\n# fin de a\n\n[b]\nreverse-backs = yes\n",
     {true, true}, "[a]\nrotate-backs = yes\nreverse-backs = yes\n# fin de a\n\n[b]\nreverse-backs = yes\n"},
    {"EmptySectionBeforeAnother", "[a]\n[b]\n", {true, false}, "[a]\nreverse-backs = yes\nrotate-backs = no\n[b]\n"},
    {"OtherSectionsKeysUntouched", "[b]\nreverse-backs = yes\n[a]\nreverse-backs = yes\n", {false, false},
     "[b]\nreverse-backs = yes\n[a]\nreverse-backs = no\nrotate-backs = no\n"},
    {"DamageBecomesComments", "[a]\nreverse-backs = quiza\ncolores\n[a]\nrotate-backs = yes\n", {true, false},
     "[a]\n# no valida: reverse-backs = quiza\n# no valida: colores\n# no valida: [a]\nrotate-backs = no\n"
     "reverse-backs = yes\n"},
    {"DamageOutsideTheSection", "reverse-backs = yes\n[b]\n", {false, true},
     "# no valida: reverse-backs = yes\n[b]\n\n[a]\nreverse-backs = no\nrotate-backs = yes\n"},
};

class SettingsSave : public testing::TestWithParam<SaveCase> {};

TEST_P(SettingsSave, RewritesTheDestinationsSectionAndKeepsTheRest)
{
    const SaveCase& c = GetParam();
    const std::string after = with_paper_path(c.before, "a", c.path, settings_file_words());
    // The whole text is compared, so a blank line too many before a new section, or a lost last
    // line end, fails here.
    EXPECT_EQ(after, c.after);
    PaperPathSettings read = parse_paper_path_settings(after);
    // Holds even for cases whose text was damaged before saving, because the damaged lines are
    // comments by now.
    EXPECT_EQ(read.damage.line, 0) << settings_damage_text(read.damage);
    EXPECT_EQ(read.destinations["a"], c.path);
}

INSTANTIATE_TEST_SUITE_P(Texts, SettingsSave, testing::ValuesIn(save_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// A new file says what it is in comments first, for the person who opens
// it: the keys and how they are found.
TEST(SettingsSave, ANewFileStartsWithCommentsThatTellWhatItHolds)
{
    const std::string text = with_paper_path("", "oficina", {true, true}, settings_file_words());
    // The leading line feed is the blank line that parts the opening comments from the section.
    const std::string section = "\n[oficina]\nreverse-backs = yes\nrotate-backs = yes\n";
    // Must stop the test on failure: the subtraction below needs a text at least as long as the
    // section.
    ASSERT_TRUE(text.ends_with(section)) << text;
    const std::string head = text.substr(0, text.size() - section.size());
    // The loop below relies on this: with no line feed after the last line, find() would give
    // npos, and npos + 1 is 0, which starts over without end.
    ASSERT_TRUE(head.ends_with("\n")) << text;
    for (std::size_t at = 0; at < head.size(); at = head.find('\n', at) + 1)
        EXPECT_EQ(head.substr(at, 2), "# ") << head.substr(at);
    // Looked for in the opening comments alone, since the section itself also holds both settings
    // and would hide their absence there.
    for (const char* word : {"reverse-backs = yes", "rotate-backs = yes", "bifola --test-sheets"})
        EXPECT_NE(head.find(word), std::string::npos) << word;
}

}  // namespace
