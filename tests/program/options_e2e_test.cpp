// The command line's own answers from the real binary: --help, --version
// and a wrong option, each before anything is shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program/usage.h"
#include "support/terminal_session.h"

namespace {

// Runs the real binary with arguments that end in an answer rather than a printed document, and
// compares the exit status and the text. Help and version end with status 0, wrong options and
// layout values out of bounds with status 1. The program's messages, errors included, are expected
// in the run's output. Where the tests check the error stream it must be empty, which also catches
// a message printed by getopt itself.
TEST(OptionsE2E, HelpIsTheUsageWithEveryOptionAndStatusZero)
{
    // The second list has a document and another option before --help, which must still win over
    // printing.
    for (auto arguments : {std::vector<std::string>{"--help"},
                           std::vector<std::string>{"DOC.TXT", "--media=A5", "--help"}}) {
        PlainRun run = run_plain(arguments);
        EXPECT_EQ(run.status, 0);
        // Searching backwards from position 0 can match only at the very start, so the usage text
        // must come first. The loop below starts its search after that text, hence the assertion
        // that ends the test.
        ASSERT_EQ(run.output.rfind(usage_text(), 0), 0u) << run.output;
        // Looked for after the usage text, so a mention in the usage alone does not count as an
        // explanation.
        for (const char* option : {"-o, --output=", "--media=", "--text", "--pdf", "--reverse-backs",
                                   "--help", "--version", "Con - como documento", "ls -l | bifola -",
                                   "--add-queue[=COLA]", "--remove-queue[=COLA]", "sudo bifola --add-queue"})
            EXPECT_NE(run.output.find(option, usage_text().size()), std::string::npos) << option;
        EXPECT_EQ(run.errors, "");
    }
}

TEST(OptionsE2E, VersionIsTheNameAndVersionThenTheLicence)
{
    PlainRun run = run_plain({"--version"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output,
              "bifola 2.1\n"
              "Copyright (C) 2026 los autores de BIFOLA\n"
              "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
              "This is free software: you are free to change and redistribute it.\n"
              "There is NO WARRANTY, to the extent permitted by law.\n");
    EXPECT_EQ(run.errors, "");
}

TEST(OptionsE2E, WrongOptionIsNamedWithStatusOne)
{
    // In "--media A4" and "-o x.pdf" the second word is taken as the option's value, so no
    // document is left and that is the fault reported.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
        {{"--colour", "DOC.TXT"}, "ERROR: opcion no valida: --colour\n"},
        {{"DOC.TXT", "--output"}, "ERROR: falta el valor de --output\n"},
        {{"--pdf"}, "ERROR: falta el documento\n"},
        {{"--media", "A4"}, "ERROR: falta el documento\n"},
        {{"-o", "x.pdf"}, "ERROR: falta el documento\n"},
        {{"--add-queue", "DOC.TXT"}, "ERROR: --add-queue no lleva documento: DOC.TXT\n"},
        {{"DOC.TXT", "--remove-queue=COLA"}, "ERROR: --remove-queue no lleva documento: DOC.TXT\n"},
    };
    for (const auto& [arguments, message] : cases) {
        SCOPED_TRACE(arguments.front());
        PlainRun run = run_plain(arguments);
        EXPECT_EQ(run.status, 1);
        // Each of these faults is followed by the line that points to --help.
        EXPECT_EQ(run.output, message + "bifola --help muestra las opciones\n");
        EXPECT_EQ(run.errors, "") << "getopt's own message";
    }
}

// A bound of one line or one column is said in the singular.
TEST(OptionsE2E, LayoutBoundOfOneIsSingular)
{
    // The upper bound comes from the page size given in the same command: --page-width=2 allows
    // columns 1 to 2, so 3 is refused, and there the plural is expected.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
        {{"--page-length=1", "--last-line=2", "DOC.TXT"},
         "ERROR: --last-line=2 fuera de limites: de 1 a 1 (la pagina tiene 1 linea)\n"},
        {{"--page-width=1", "--last-column=2", "DOC.TXT"},
         "ERROR: --last-column=2 fuera de limites: de 1 a 1 (la pagina tiene 1 columna)\n"},
        {{"--page-width=2", "--last-column=3", "DOC.TXT"},
         "ERROR: --last-column=3 fuera de limites: de 1 a 2 (la pagina tiene 2 columnas)\n"},
    };
    for (const auto& [arguments, message] : cases) {
        SCOPED_TRACE(arguments.front());
        PlainRun run = run_plain(arguments);
        EXPECT_EQ(run.status, 1);
        // Compared without the line about --help, which a value out of bounds does not get.
        EXPECT_EQ(run.output, message);
    }
}

}  // namespace
