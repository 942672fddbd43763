// The command line as getopt_long reads it: what each argument list sets,
// and what it says about a wrong one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program/options.h"
#include "support/run_fixture.h"

namespace {

// What a parse leaves, in short: the document and folder when a document
// is to be printed, then each option that is not at its default; or the
// fault's first line.
struct Case {
    std::vector<std::string> arguments;  // after the program's name
    // Checked for each row, whatever state holds.
    CommandLine result;
    std::string state;
};

// One test per row. The words of state stand in the order parsed_state adds them, not in the order
// of the arguments: "--reverse-backs --jobs -n 2 --booklet" reads "reverse-backs copies=2 jobs
// booklet=0". Options read before --help still show, as in the row that leaves "pdf". A third
// plain argument, such as "extra", changes nothing in the state.
const std::vector<Case> cases{
    {{}, CommandLine::usage, ""},
    {{"doc.txt"}, CommandLine::run, "doc=doc.txt dir=TMP"},
    {{"doc.txt", "/tmp/"}, CommandLine::run, "doc=doc.txt dir=/tmp/"},
    {{"doc.txt", "dir/", "extra"}, CommandLine::run, "doc=doc.txt dir=dir/"},
    // "-" alone is standard input, with any option and a folder; "./-" and
    // "--" then "-" are not options.
    {{"-"}, CommandLine::run, "doc=- dir=TMP stdin"},
    {{"-", "dir/"}, CommandLine::run, "doc=- dir=dir/ stdin"},
    {{"-n", "2", "-", "--booklet", "dir/"}, CommandLine::run, "doc=- dir=dir/ stdin copies=2 booklet=0"},
    {{"--", "-"}, CommandLine::run, "doc=- dir=TMP stdin"},
    {{"./-"}, CommandLine::run, "doc=./- dir=TMP"},
    {{"--sheets=2", "./-", "-"}, CommandLine::run, "doc=./- dir=- sheets=2-2"},
    {{"-o", "out.pdf", "doc.txt"}, CommandLine::run, "doc=doc.txt dir=TMP output=out.pdf"},
    {{"-oout.pdf", "doc.txt"}, CommandLine::run, "doc=doc.txt dir=TMP output=out.pdf"},
    {{"doc.txt", "--output=out.pdf"}, CommandLine::run, "doc=doc.txt dir=TMP output=out.pdf"},
    {{"doc.txt", "--output", "out.pdf", "dir/"}, CommandLine::run,
     "doc=doc.txt dir=dir/ output=out.pdf"},
    {{"doc.txt", "dir/", "--out=o.pdf"}, CommandLine::run, "doc=doc.txt dir=dir/ output=o.pdf"},
    {{"--media=A5", "doc.txt"}, CommandLine::run, "doc=doc.txt dir=TMP media=A5"},
    {{"doc.txt", "--media", "Letter"}, CommandLine::run, "doc=doc.txt dir=TMP media=Letter"},
    {{"--text", "doc.txt"}, CommandLine::run, "doc=doc.txt dir=TMP text"},
    {{"doc.txt", "--pdf"}, CommandLine::run, "doc=doc.txt dir=TMP pdf"},
    {{"--pdf", "--text", "doc.txt"}, CommandLine::run, "doc=doc.txt dir=TMP text"},
    {{"doc.txt", "--reverse-backs"}, CommandLine::run, "doc=doc.txt dir=TMP reverse-backs"},
    // The paper path: the last of each pair counts; unsaid, the remembered one.
    {{"doc.txt", "--no-reverse-backs"}, CommandLine::run, "doc=doc.txt dir=TMP no-reverse-backs"},
    {{"--rotate-backs", "doc.txt"}, CommandLine::run, "doc=doc.txt dir=TMP rotate-backs"},
    {{"--rotate-backs", "--no-rotate-backs", "doc.txt"}, CommandLine::run, "doc=doc.txt dir=TMP no-rotate-backs"},
    {{"--no-reverse-backs", "--reverse-backs", "--rotate-backs", "doc.txt"}, CommandLine::run,
     "doc=doc.txt dir=TMP reverse-backs rotate-backs"},
    // The test sheets take no document, and no folder either.
    {{"--test-sheets"}, CommandLine::run, "test-sheets"},
    {{"--pdf", "--test-sheets", "--no-rotate-backs"}, CommandLine::run, "pdf no-rotate-backs test-sheets"},
    {{"--test-sheets", "doc.txt"}, CommandLine::fault, "ERROR: --test-sheets no lleva documento: doc.txt"},
    {{"--test-sheets", "--", "dir/"}, CommandLine::fault, "ERROR: --test-sheets no lleva documento: dir/"},
    // A held job's document takes the place of the document, with the
    // options of any other.
    {{"--jobs"}, CommandLine::run, "jobs"},
    {{"--reverse-backs", "--jobs", "-n", "2", "--booklet"}, CommandLine::run, "reverse-backs copies=2 jobs booklet=0"},
    {{"--jobs", "doc.txt"}, CommandLine::fault, "ERROR: --jobs no lleva documento: doc.txt"},
    {{"--jobs", "--", "dir/"}, CommandLine::fault, "ERROR: --jobs no lleva documento: dir/"},
    {{"--jobs=2"}, CommandLine::fault, "ERROR: opcion no valida: --jobs=2"},
    {{"--rotate-backs=yes", "doc.txt"}, CommandLine::fault, "ERROR: opcion no valida: --rotate-backs=yes"},
    {{"--", "--text"}, CommandLine::run, "doc=--text dir=TMP"},
    {{"--pdf", "--", "-o", "dir/"}, CommandLine::run, "doc=-o dir=dir/ pdf"},
    // Options without a document are a fault, not the usage text.
    {{"--pdf"}, CommandLine::fault, "ERROR: falta el documento"},
    {{"-o", "x.pdf"}, CommandLine::fault, "ERROR: falta el documento"},
    {{"--"}, CommandLine::fault, "ERROR: falta el documento"},
    // A value is the next argument, whatever it looks like.
    {{"--media", "doc.txt"}, CommandLine::fault, "ERROR: falta el documento"},
    {{"--pdf", "--help"}, CommandLine::help, "pdf"},
    {{"--help"}, CommandLine::help, ""},
    {{"doc.txt", "--help"}, CommandLine::help, ""},
    {{"--version", "doc.txt"}, CommandLine::version, ""},
    {{"--foo", "doc.txt"}, CommandLine::fault, "ERROR: opcion no valida: --foo"},
    {{"doc.txt", "--foo=1"}, CommandLine::fault, "ERROR: opcion no valida: --foo=1"},
    {{"doc.txt", "-x"}, CommandLine::fault, "ERROR: opcion no valida: -x"},
    {{"--pdf", "-qo", "x", "doc.txt"}, CommandLine::fault, "ERROR: opcion no valida: -q"},
    // A byte above 0x7F is a short option too, in a group or alone.
    {{"-\xE9n", "doc.txt"}, CommandLine::fault, "ERROR: opcion no valida: -\xE9"},
    {{"doc.txt", "-\xFF"}, CommandLine::fault, "ERROR: opcion no valida: -\xFF"},
    {{"--text=yes", "doc.txt"}, CommandLine::fault, "ERROR: opcion no valida: --text=yes"},
    {{"doc.txt", "-o"}, CommandLine::fault, "ERROR: falta el valor de -o"},
    {{"doc.txt", "--output"}, CommandLine::fault, "ERROR: falta el valor de --output"},
    {{"--output=", "doc.txt"}, CommandLine::fault, "ERROR: falta el valor de --output"},
    {{"-o", "", "doc.txt"}, CommandLine::fault, "ERROR: falta el valor de -o"},
    {{"--media=", "doc.txt"}, CommandLine::fault, "ERROR: falta el valor de --media"},
    // A booklet: one signature, or signatures of N sheets; the value only
    // after "=", so the next argument is the document; the last one counts.
    {{"--booklet", "doc.txt"}, CommandLine::run, "doc=doc.txt dir=TMP booklet=0"},
    {{"doc.txt", "--booklet=2"}, CommandLine::run, "doc=doc.txt dir=TMP booklet=2"},
    {{"--booklet", "5", "dir/"}, CommandLine::run, "doc=5 dir=dir/ booklet=0"},
    {{"--booklet=999", "doc.txt"}, CommandLine::run, "doc=doc.txt dir=TMP booklet=999"},
    {{"--booklet=3", "--booklet", "doc.txt"}, CommandLine::run, "doc=doc.txt dir=TMP booklet=0"},
    // A header: the document's name, or the text after "=" (the next
    // argument is the document); the last one counts.
    {{"--header", "doc.txt"}, CommandLine::run, "doc=doc.txt dir=TMP header"},
    {{"doc.txt", "--header=Informe de julio"}, CommandLine::run, "doc=doc.txt dir=TMP header=Informe de julio"},
    {{"--header", "Informe", "dir/"}, CommandLine::run, "doc=Informe dir=dir/ header"},
    {{"--header=A", "--header", "doc.txt"}, CommandLine::run, "doc=doc.txt dir=TMP header"},
    {{"--header=", "doc.txt"}, CommandLine::fault, "ERROR: falta el valor de --header"},
    {{"--booklet=0", "doc.txt"}, CommandLine::fault,
     "ERROR: numero de hojas por cuadernillo no valido: 0"},
    {{"--booklet=1000", "doc.txt"}, CommandLine::fault,
     "ERROR: numero de hojas por cuadernillo no valido: 1000"},
    {{"--booklet=-2", "doc.txt"}, CommandLine::fault,
     "ERROR: numero de hojas por cuadernillo no valido: -2"},
    {{"--booklet=2x", "doc.txt"}, CommandLine::fault,
     "ERROR: numero de hojas por cuadernillo no valido: 2x"},
    {{"--booklet=", "doc.txt"}, CommandLine::fault, "ERROR: falta el valor de --booklet"},
    // The layout's values: any whole number is read (the bounds are checked
    // against the layout), each option into its own value.
    {{"--page-length=70", "--page-width", "90", "--top-margin=0", "--last-line=65", "--left-margin=-4",
      "--last-column=99999", "doc.txt"},
     CommandLine::run,
     "doc=doc.txt dir=TMP page-length=70 page-width=90 top-margin=0 last-line=65 left-margin=-4 last-column=99999"},
    {{"doc.txt", "--no-form", "--top-margin=5", "--top-margin=6"}, CommandLine::run,
     "doc=doc.txt dir=TMP top-margin=6 no-form"},
    {{"--page-length=7x", "doc.txt"}, CommandLine::fault, "ERROR: --page-length no es un numero: 7x"},
    {{"--last-line=-", "doc.txt"}, CommandLine::fault, "ERROR: --last-line no es un numero: -"},
    {{"--left-margin=+3", "doc.txt"}, CommandLine::fault, "ERROR: --left-margin no es un numero: +3"},
    {{"--last-column=", "doc.txt"}, CommandLine::fault, "ERROR: falta el valor de --last-column"},
    {{"doc.txt", "--page=70"}, CommandLine::fault, "ERROR: opcion no valida: --page=70"},
    {{"--add-queue"}, CommandLine::run, "add-queue=BIFOLA"},
    {{"--remove-queue"}, CommandLine::run, "remove-queue=BIFOLA"},
    {{"--add-queue=Mi cola"}, CommandLine::run, "add-queue=Mi cola"},
    {{"--add-queue", "--remove-queue=OTRA"}, CommandLine::run, "remove-queue=OTRA"},
    {{"--add-queue="}, CommandLine::fault, "ERROR: falta el valor de --add-queue"},
    {{"--remove-queue", "nota.txt"}, CommandLine::fault, "ERROR: --remove-queue no lleva documento: nota.txt"},
};

// The run state after a parse, in the table's terms; the folder set before
// the parse reads TMP.
std::string parsed_state(CommandLine result, const RunOptions& options, const std::string& folder_before)
{
    // Names every field of RunOptions by position. A field added to the struct stops this from
    // compiling until it is named here, which is the moment to give it a word in the state. Fields
    // moved around in the struct must be moved here too, since two of the same type would swap
    // without an error. asked_paper is bound only because the count has to match; the text does
    // not show it.
    const auto& [side_format, reverse_backs, rotate_backs, test_sheets, held_jobs, queue_action, queue_name, booklet,
                 signature_sheets, output_path, copies, sheets, media_name, header, header_text, layout, asked_paper,
                 document_path, standard_input, aux_dir] = options;
    std::vector<std::string> parts;
    // The paths are shown only when a document is to be printed. Test sheets, held jobs and the
    // queue commands take no document, and for help, version or usage the paths do not matter, so
    // "doc.txt --help" has an empty state.
    if (result == CommandLine::run && !test_sheets && !held_jobs && queue_action == QueueAction::none) {
        parts.push_back("doc=" + document_path);
        // An unchanged folder reads TMP, so a row need not repeat the one set by the test. A row
        // that gave that very folder as an argument would read TMP too and prove nothing.
        parts.push_back("dir=" + (aux_dir == folder_before ? std::string("TMP") : aux_dir));
    }
    // Tells "-" from "./-": both are kept as the document's path, but only the first sets this
    // flag.
    if (standard_input)
        parts.push_back("stdin");
    // Empty can stand for "not given" because an empty value, as in "--output=", is a fault and
    // never reaches a run.
    if (!output_path.empty())
        parts.push_back("output=" + output_path);
    if (!media_name.empty())
        parts.push_back("media=" + media_name);
    // The format is a single value, so of --pdf and --text at most one word appears: "--pdf
    // --text" leaves "text".
    if (side_format == SideFormat::text)
        parts.push_back("text");
    if (side_format == SideFormat::pdf)
        parts.push_back("pdf");
    // Each choice has three states. The remembered one adds no word, so an option not given can be
    // told from one refused: --no-rotate-backs adds "no-rotate-backs", while leaving it out adds
    // nothing.
    for (auto [choice, name] : {std::pair{reverse_backs, "reverse-backs"}, std::pair{rotate_backs, "rotate-backs"}})
        if (choice != PathChoice::remembered)
            parts.push_back(std::string(choice == PathChoice::yes ? "" : "no-") + name);
    // One copy is the default, so a row with "-n 1" would read the same as one without the option.
    if (copies != 1)
        parts.push_back("copies=" + std::to_string(copies));
    // Shown as a range even for one sheet: --sheets=2 gives first 2 and last 2, hence
    // "sheets=2-2".
    if (!sheets.every_sheet())
        parts.push_back("sheets=" + std::to_string(sheets.first) + "-" + std::to_string(sheets.last));
    // For test sheets this word takes the place of the document and folder left out above.
    if (test_sheets)
        parts.push_back("test-sheets");
    if (held_jobs)
        parts.push_back("jobs");
    // Both queue options write the same action and name, so the last one counts: "--add-queue
    // --remove-queue=OTRA" leaves just "remove-queue=OTRA".
    if (queue_action != QueueAction::none)
        parts.push_back((queue_action == QueueAction::add ? "add-queue=" : "remove-queue=") + queue_name);
    // The flag is tested, not the number, because a booklet in one signature has 0 sheets set:
    // "--booklet" must read "booklet=0", not disappear.
    if (booklet)
        parts.push_back("booklet=" + std::to_string(signature_sheets));
    // An empty text with the flag set means that the header is the document's name. It cannot be
    // confused with an empty value, since "--header=" is a fault.
    if (header)
        parts.push_back(header_text.empty() ? std::string("header") : "header=" + header_text);
    // Each layout value is either set or not, and the test is for being set, so zero and negative
    // numbers are shown: --top-margin=0 gives "top-margin=0" and --left-margin=-4 gives
    // "left-margin=-4". The names are those of the options, which differ from the fields for the
    // last line and the last column.
    for (auto [value, name] : {std::pair{layout.page_length, "page-length"}, std::pair{layout.page_width, "page-width"},
                               std::pair{layout.top_margin, "top-margin"}, std::pair{layout.text_end_line, "last-line"},
                               std::pair{layout.left_margin, "left-margin"},
                               std::pair{layout.text_end_column, "last-column"}})
        if (value)
            parts.push_back(std::string(name) + "=" + std::to_string(*value));
    // Comes after the layout's numbers, so a row with --no-form first and --top-margin=6 later
    // still ends in "no-form".
    if (layout.no_form)
        parts.push_back("no-form");
    // Joins the words with single spaces and none at either end. With nothing to tell it stays
    // empty, which is what the rows for plain help and version expect.
    std::string text;
    for (const auto& part : parts)
        text += (text.empty() ? "" : " ") + part;
    return text;
}

// The arguments on one line behind the word "args", which leaves some text even for the row
// without arguments. It serves both the failure messages and the names of the tests.
std::string describe(const Case& c)
{
    std::string text = "args";
    for (const auto& argument : c.arguments)
        text += " " + argument;
    return text;
}
// GoogleTest finds this by its name and the type of its argument, so it must stay in the same
// namespace as Case. Without it a failing row would be shown as raw bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << describe(c); }

// RunFixture supplies the test's surroundings and WithParamInterface the row, which TEST_P reads
// with GetParam.
class CommandLineTest : public RunFixture, public ::testing::WithParamInterface<Case> {};

TEST_P(CommandLineTest, SetsTheRunsOptionsAndPaths)
{
    const Case& c = GetParam();
    RunOptions options;
    // A folder that no row names, set before the parse: if the arguments give none, the parser
    // must leave it as it is, and parsed_state then writes TMP.
    options.aux_dir = "/carpeta/de/antes/";
    const std::string folder_before = options.aux_dir;
    // The program's name goes first because getopt_long starts reading at the argument after it.
    std::vector<std::string> strings{"bifola"};
    strings.insert(strings.end(), c.arguments.begin(), c.arguments.end());
    // getopt_long may reorder this array and takes pointers to char, so each one points into a
    // string's own writable buffer. Nothing may be added to strings from here on: if the vector
    // moved its elements, short strings would move with them and these pointers would dangle.
    std::vector<char*> argv;
    for (auto& s : strings)
        argv.push_back(s.data());
    // Ends the array as main receives it. This null is not counted: the number passed below is the
    // size of strings, one less than that of argv.
    argv.push_back(nullptr);

    std::string message;
    CommandLine result = parse_command_line(static_cast<int>(strings.size()), argv.data(), options, message);

    // Does not end the test, so a wrong result still shows the message or the options that came
    // with it.
    EXPECT_EQ(result, c.result);
    // Goes by the result the row expects. For a fault, state holds the first line of the message,
    // and the line common to all faults is added here.
    if (c.result == CommandLine::fault) {
        EXPECT_EQ(message, c.state + "\nbifola --help muestra las opciones\n");
        // What a failed parse leaves in the options is not compared.
        return;
    }
    EXPECT_EQ(parsed_state(result, options, folder_before), c.state);
}

// Makes one test of each row in the table, so a row can be run and fail by itself.
INSTANTIATE_TEST_SUITE_P(Arguments, CommandLineTest, ::testing::ValuesIn(cases),
                         [](const auto& info) {
                             // GoogleTest requires unique names made of letters, digits and
                             // underscores. Rows such as "-" and "./-" differ only in characters
                             // that cannot appear there, so the index in front keeps them apart. A
                             // row put in the middle of the table therefore renames the tests
                             // after it.
                             return std::to_string(info.index) + "_" + case_name(describe(info.param));
                         });

}  // namespace
