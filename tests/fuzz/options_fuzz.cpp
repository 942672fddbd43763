// The command line: any arguments parsed, then checked as a run checks
// them. A run's options must hold values the program can use; a fault
// must say so in one message that names what was typed; parsing the same
// arguments again must give the same.
//
// Input: the arguments after the program's name, each ended by a NUL byte
// (at most 64 of them). --output's file, when one is given, is put in a
// folder of the target's own, so the check's trial file lands there.
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "program/check_options.h"
#include "program/option_values.h"
#include "program/options.h"

namespace {

struct Parsed {
    CommandLine result;
    RunOptions options;
    std::string message;
};

Parsed parse(const std::vector<std::string>& arguments)
{
    // getopt may permute the array, so each parse has its own copy.
    std::vector<std::string> copies = arguments;
    std::vector<char*> argv;
    for (std::string& argument : copies)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    Parsed parsed;
    parsed.result = parse_command_line(static_cast<int>(argv.size() - 1), argv.data(), parsed.options, parsed.message);
    return parsed;
}

bool same_options(const RunOptions& a, const RunOptions& b)
{
    return a.side_format == b.side_format && a.reverse_backs == b.reverse_backs && a.rotate_backs == b.rotate_backs &&
           a.test_sheets == b.test_sheets && a.booklet == b.booklet && a.signature_sheets == b.signature_sheets &&
           a.output_path == b.output_path && a.copies == b.copies && a.sheets == b.sheets &&
           a.media_name == b.media_name && a.document_path == b.document_path && a.aux_dir == b.aux_dir;
}

// What a fault's message names was typed: the rest of its first line
// after the fault's words stands in an argument (a short option as "-"
// and its letter, which may stand inside a group like "-xn").
void check_fault_message(const std::string& message, const std::vector<std::string>& arguments)
{
    constexpr std::string_view help = "\nbifola --help muestra las opciones\n";
    FUZZ_EXPECT(message.starts_with("ERROR: ") && message.ends_with(help), "message " + fuzz_quoted(message));
    const std::string said = message.substr(7, message.size() - 7 - help.size());
    for (std::string_view words : {"opcion no valida: ", "falta el valor de "}) {
        if (!said.starts_with(words))
            continue;
        const std::string named = said.substr(words.size());
        bool typed = false;
        for (std::size_t i = 1; i < arguments.size() && !typed; ++i) {
            const std::string& argument = arguments[i];
            typed = argument.find(named) != std::string::npos ||
                    (named.size() == 2 && named[0] == '-' && argument.starts_with("-") &&
                     argument.find(named[1]) != std::string::npos);
        }
        FUZZ_EXPECT(typed, "the message names " + fuzz_quoted(named) + ", which was not typed");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> arguments{"bifola"};
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    while (!rest.empty() && arguments.size() <= 64) {
        std::size_t end = rest.find('\0');
        arguments.emplace_back(rest.substr(0, end));
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }

    const Parsed parsed = parse(arguments);
    const Parsed again = parse(arguments);
    FUZZ_EXPECT(again.result == parsed.result && again.message == parsed.message &&
                    same_options(again.options, parsed.options),
                "a second parse of the same arguments differs");
    if (arguments.size() == 1)
        FUZZ_EXPECT(parsed.result == CommandLine::usage, "no argument, and no usage");

    switch (parsed.result) {
    case CommandLine::fault:
        check_fault_message(parsed.message, arguments);
        return 0;
    case CommandLine::usage:
    case CommandLine::help:
    case CommandLine::version:
        return 0;
    case CommandLine::run:
        break;
    }
    RunOptions options = parsed.options;
    FUZZ_EXPECT(options.copies >= 1 && options.copies <= max_copies, "copies " + std::to_string(options.copies));
    FUZZ_EXPECT(options.sheets.every_sheet() || (options.sheets.first >= 1 && options.sheets.first <= options.sheets.last),
                "sheets " + sheet_range_text(options.sheets));
    FUZZ_EXPECT(options.signature_sheets >= 0 && options.signature_sheets <= max_signature_sheets &&
                    (options.booklet || options.signature_sheets == 0),
                "signature sheets " + std::to_string(options.signature_sheets));
    FUZZ_EXPECT(options.test_sheets ? options.document_path.empty() : arguments.size() > 1,
                "a run with test sheets and a document, or with nothing");

    if (!options.output_path.empty())
        options.output_path = fuzz_folder() + "hojas.pdf";
    const std::string fault = check_options(options);
    if (fault.empty())
        resolve_asked_paper(options);
    if (fault.empty())
        FUZZ_EXPECT(options.asked_paper.width > 0 && options.asked_paper.length > 0, "a paper of no size");
    else if (fault.starts_with("papel desconocido: "))
        FUZZ_EXPECT(fault.ends_with(options.media_name), "the fault does not name the paper: " + fuzz_quoted(fault));
    return 0;
}
