// --copies (-n) and --sheets as the command line reads them: the values
// taken, and each wrong one named in the fault's message, from below and
// from the real binary before anything is shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program/options.h"
#include "support/terminal_session.h"

namespace {

// One row of the table: the arguments to parse and either the options they must give or the fault
// they must raise. In a fault row copies and sheets are only fillers, since the test moves on
// before it compares them.
struct ValueCase {
    std::vector<std::string> arguments;  // after the program's name
    int copies;                          // as taken, when the parse runs
    SheetRange sheets;
    // Empty means the parse must succeed; this field alone decides which of the two outcomes the
    // test expects.
    std::string fault;                   // the message's first line, for a fault
};

// The rows stand on both sides of each limit: 999 copies are taken, 1000 and 0 refused. A lone
// sheet number is a range of one, so 4 gives {4, 4}, and 0012 is read as decimal 12, not as octal.
// A value left out or empty gets the "falta el valor" message with the option as it was typed, -n
// or --copies, while a malformed one is quoted back unchanged, its leading space included.
const std::vector<ValueCase> cases{
    {{"doc.txt", "--copies=2"}, 2, {}, ""},
    {{"--copies", "999", "doc.txt"}, 999, {}, ""},
    {{"-n", "3", "doc.txt"}, 3, {}, ""},
    {{"-n7", "doc.txt"}, 7, {}, ""},
    {{"doc.txt", "-n", "1"}, 1, {}, ""},
    {{"--sheets=2-5", "doc.txt"}, 1, {2, 5}, ""},
    {{"doc.txt", "--sheets", "4"}, 1, {4, 4}, ""},
    {{"--sheets=3-3", "-n", "2", "doc.txt"}, 2, {3, 3}, ""},
    {{"--sheets=0012", "doc.txt"}, 1, {12, 12}, ""},
    {{"--copies=0", "doc.txt"}, 1, {}, "ERROR: numero de copias no valido: 0"},
    {{"-n", "1000", "doc.txt"}, 1, {}, "ERROR: numero de copias no valido: 1000"},
    {{"--copies=-2", "doc.txt"}, 1, {}, "ERROR: numero de copias no valido: -2"},
    {{"--copies=+2", "doc.txt"}, 1, {}, "ERROR: numero de copias no valido: +2"},
    {{"-n", "dos", "doc.txt"}, 1, {}, "ERROR: numero de copias no valido: dos"},
    {{"--copies=2x", "doc.txt"}, 1, {}, "ERROR: numero de copias no valido: 2x"},
    {{"--copies= 2", "doc.txt"}, 1, {}, "ERROR: numero de copias no valido:  2"},
    {{"--copies=99999999999", "doc.txt"}, 1, {}, "ERROR: numero de copias no valido: 99999999999"},
    {{"doc.txt", "--copies="}, 1, {}, "ERROR: falta el valor de --copies"},
    {{"doc.txt", "-n"}, 1, {}, "ERROR: falta el valor de -n"},
    {{"doc.txt", "--copies"}, 1, {}, "ERROR: falta el valor de --copies"},
    {{"--sheets=3-2", "doc.txt"}, 1, {}, "ERROR: rango de hojas no valido: 3-2"},
    {{"--sheets=0", "doc.txt"}, 1, {}, "ERROR: rango de hojas no valido: 0"},
    {{"--sheets=0-3", "doc.txt"}, 1, {}, "ERROR: rango de hojas no valido: 0-3"},
    {{"--sheets=2-", "doc.txt"}, 1, {}, "ERROR: rango de hojas no valido: 2-"},
    {{"--sheets=-3", "doc.txt"}, 1, {}, "ERROR: rango de hojas no valido: -3"},
    {{"--sheets=1-2-3", "doc.txt"}, 1, {}, "ERROR: rango de hojas no valido: 1-2-3"},
    {{"--sheets=dos", "doc.txt"}, 1, {}, "ERROR: rango de hojas no valido: dos"},
    {{"--sheets=2,4", "doc.txt"}, 1, {}, "ERROR: rango de hojas no valido: 2,4"},
    {{"--sheets=", "doc.txt"}, 1, {}, "ERROR: falta el valor de --sheets"},
};

// Joins the arguments with a space before each, so a failure shows which row it came from: " -n 3
// doc.txt".
std::string describe(const ValueCase& c)
{
    std::string text;
    for (const std::string& argument : c.arguments)
        text += " " + argument;
    return text;
}

TEST(CopiesAndSheets, ValuesAreTakenOrNamedInTheFault)
{
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(describe(c));
        // These strings own the characters argv points at, so the list must be complete before the
        // first pointer is taken: growing it later could move them.
        std::vector<std::string> strings{"bifola"};
        strings.insert(strings.end(), c.arguments.begin(), c.arguments.end());
        std::vector<char*> argv;
        // By reference, as a pointer into a loop copy would dangle after each turn.
        for (std::string& s : strings)
            argv.push_back(s.data());
        // Ends the array with a null, as main's argv does; the count passed below leaves it out.
        argv.push_back(nullptr);
        // Fresh for each row, so that no value carries over from the row before.
        RunOptions options;
        std::string message;
        CommandLine result = parse_command_line(static_cast<int>(strings.size()), argv.data(), options, message);
        if (!c.fault.empty()) {
            EXPECT_EQ(result, CommandLine::fault);
            EXPECT_EQ(message, c.fault + "\nbifola --help muestra las opciones\n");
            continue;
        }
        EXPECT_EQ(result, CommandLine::run) << message;
        // Shows that an option's separate value, such as the 3 after -n, was not taken for the
        // document, whichever came first.
        EXPECT_EQ(options.document_path, "doc.txt");
        EXPECT_EQ(options.copies, c.copies);
        EXPECT_EQ(options.sheets, c.sheets);
    }
}

// The real binary: the message alone on its output, status 1, before the
// document is even looked for (it does not exist).
TEST(CopiesAndSheetsE2E, WrongValueIsNamedBeforeAnythingIsShown)
{
    const std::vector<std::pair<std::vector<std::string>, std::string>> wrong{
        {{"--copies=0", "NOHAY.TXT"}, "ERROR: numero de copias no valido: 0\n"},
        {{"NOHAY.TXT", "-n", "1000"}, "ERROR: numero de copias no valido: 1000\n"},
        {{"--sheets=5-2", "NOHAY.TXT"}, "ERROR: rango de hojas no valido: 5-2\n"},
        {{"NOHAY.TXT", "--sheets", "x"}, "ERROR: rango de hojas no valido: x\n"},
    };
    for (const auto& [arguments, message] : wrong) {
        // First and last argument only: the -n row is traced as "NOHAY.TXT 1000".
        SCOPED_TRACE(arguments.front() + " " + arguments.back());
        PlainRun run = run_plain(arguments);
        EXPECT_EQ(run.status, 1);
        // The whole output is compared, so a further complaint about the missing document would
        // fail here.
        EXPECT_EQ(run.output, message + "bifola --help muestra las opciones\n");
        EXPECT_EQ(run.errors, "");
    }
}

TEST(CopiesAndSheetsE2E, HelpNamesThemAndWhatEachSidePins)
{
    PlainRun run = run_plain({"--help"});
    EXPECT_EQ(run.status, 0);
    // Fragments looked for anywhere in the help, so its layout and order can change without
    // breaking this.
    for (const char* text : {"-n, --copies=N", "--sheets=A-B", "una cara, una pagina por hoja", "lpoptions"})
        EXPECT_NE(run.output.find(text), std::string::npos) << text;
}

}  // namespace
