#include "program/options.h"

#include <getopt.h>

#include <iterator>
#include <string_view>

#include "print_server/holding_queue.h"
#include "program/layout_options.h"
#include "program/option_values.h"
#include "run/error_line.h"
#include "text/format_text.h"
#include "text/translation.h"

namespace {

enum LongOnly { text_option = 256, pdf_option, reverse_backs_option, media_option, help_option,
                version_option, no_reverse_backs_option, rotate_backs_option, no_rotate_backs_option,
                test_sheets_option, sheets_option, booklet_option, header_option, no_form_option,
                jobs_option, add_queue_option, remove_queue_option,
                first_layout_option };  // then one code for each layout option, in their order

static_assert(std::size(layout_options) == 6, "the table below lists each layout option");

constexpr option layout_long_option(int n)
{
    return {layout_options[n].name, required_argument, nullptr, first_layout_option + n};
}

const option long_options[] = {
    {"output", required_argument, nullptr, 'o'},
    {"copies", required_argument, nullptr, 'n'},
    {"sheets", required_argument, nullptr, sheets_option},
    {"media", required_argument, nullptr, media_option},
    {"text", no_argument, nullptr, text_option},
    {"pdf", no_argument, nullptr, pdf_option},
    {"reverse-backs", no_argument, nullptr, reverse_backs_option},
    {"no-reverse-backs", no_argument, nullptr, no_reverse_backs_option},
    {"rotate-backs", no_argument, nullptr, rotate_backs_option},
    {"no-rotate-backs", no_argument, nullptr, no_rotate_backs_option},
    {"test-sheets", no_argument, nullptr, test_sheets_option},
    {"jobs", no_argument, nullptr, jobs_option},
    {"booklet", optional_argument, nullptr, booklet_option},
    {"header", optional_argument, nullptr, header_option},
    layout_long_option(0),
    layout_long_option(1),
    layout_long_option(2),
    layout_long_option(3),
    layout_long_option(4),
    layout_long_option(5),
    {"no-form", no_argument, nullptr, no_form_option},
    {"add-queue", optional_argument, nullptr, add_queue_option},
    {"remove-queue", optional_argument, nullptr, remove_queue_option},
    {"help", no_argument, nullptr, help_option},
    {"version", no_argument, nullptr, version_option},
    {nullptr, 0, nullptr, 0},
};

// A leading ':' makes a missing value ':' and keeps getopt's own messages
// out of the way.
constexpr const char* short_options = ":o:n:";

// The option getopt_long stopped at, as it was typed: a short one alone, a
// long one whole or, for a missing value, up to its "=". The only valid
// short options are -o and -n, so any other short code is an unknown short
// option. getopt gives a short option's byte as a char, so one above 0x7F
// comes below 0; an unknown long option gives 0, a long-only one its code
// of 256 and above.
std::string typed_option(char** argv, bool whole)
{
    bool valid_short = optopt == 'o' || optopt == 'n';
    bool short_option = optopt != 0 && optopt < 256 &&
                        (!valid_short || !std::string_view(argv[optind - 1]).starts_with("--"));
    if (short_option)
        return std::string("-") + static_cast<char>(optopt);
    std::string_view argument = argv[optind - 1];
    return std::string(whole ? argument : argument.substr(0, argument.find('=')));
}

// An option given an empty value: "--output=" in one argument, or the option
// in the argument before an empty one.
std::string option_with_empty_value(char** argv)
{
    std::string_view argument = argv[optind - 1];
    if (!argument.empty())
        return std::string(argument.substr(0, argument.find('=')));
    return argv[optind - 2];
}

// An option typed without its value.
std::string missing_value_text(const std::string& option)
{
    return format_text(_("falta el valor de %s"), option.c_str());
}

// An option that takes no document given one.
std::string no_document_text(const char* option, const char* document)
{
    // TRANSLATORS: %1$s the option, %2$s the document given with it.
    return format_text(_("%s no lleva documento: %s"), option, document);
}

CommandLine fault(std::string& message, const std::string& text)
{
    message = error_line(text) + _("bifola --help muestra las opciones\n");
    return CommandLine::fault;
}

// Takes one option into options. A value that cannot be taken gives the
// fault's text: "falta el valor de" the option for an empty one, else a
// text that names the value.
std::string take_option(int code, const char* value, RunOptions& options, char** argv)
{
    if (value != nullptr && *value == '\0')
        return missing_value_text(option_with_empty_value(argv));
    switch (code) {
    case 'o':
        options.output_path = value;
        return {};
    case media_option:
        options.media_name = value;
        return {};
    case text_option:
        options.side_format = SideFormat::text;
        return {};
    case pdf_option:
        options.side_format = SideFormat::pdf;
        return {};
    case reverse_backs_option:
    case no_reverse_backs_option:
        options.reverse_backs = code == reverse_backs_option ? PathChoice::yes : PathChoice::no;
        return {};
    case rotate_backs_option:
    case no_rotate_backs_option:
        options.rotate_backs = code == rotate_backs_option ? PathChoice::yes : PathChoice::no;
        return {};
    case test_sheets_option:
        options.test_sheets = true;
        return {};
    case jobs_option:
        options.held_jobs = true;
        return {};
    case 'n':
        if (!parse_copies(value, options.copies))
            return format_text(_("numero de copias no valido: %s"), value);
        return {};
    case sheets_option:
        if (!parse_sheet_range(value, options.sheets))
            return format_text(_("rango de hojas no valido: %s"), value);
        return {};
    case header_option:
        // Its text only after "=": --header alone names the document.
        options.header = true;
        options.header_text = value != nullptr ? value : "";
        return {};
    case no_form_option:
        options.layout.no_form = true;
        return {};
    case add_queue_option:
    case remove_queue_option:
        // The queue's name only after "=": alone, the holding queue's own.
        options.queue_action = code == add_queue_option ? QueueAction::add : QueueAction::remove;
        options.queue_name = value != nullptr ? value : default_holding_queue;
        return {};
    case booklet_option:
        // Its value only after "=": --booklet alone is one signature.
        options.booklet = true;
        options.signature_sheets = 0;
        if (value != nullptr && !parse_signature_sheets(value, options.signature_sheets))
            return format_text(_("numero de hojas por cuadernillo no valido: %s"), value);
        return {};
    }
    if (code >= first_layout_option) {
        const LayoutOption& layout = layout_options[code - first_layout_option];
        std::int64_t number = 0;
        if (!parse_layout_value(value, number))
            // TRANSLATORS: --%s is the option, its name as it is typed.
            return format_text(_("--%s no es un numero: %s"), layout.name, value);
        options.layout.*layout.asked = number;
    }
    return {};
}

// The option given that takes no document, if any.
const char* option_without_document(const RunOptions& options)
{
    if (options.held_jobs)
        return "--jobs";
    switch (options.queue_action) {
    case QueueAction::add:
        return "--add-queue";
    case QueueAction::remove:
        return "--remove-queue";
    case QueueAction::none:
        break;
    }
    return nullptr;
}

}  // namespace

CommandLine parse_command_line(int argc, char** argv, RunOptions& options, std::string& message)
{
    if (argc < 2)
        return CommandLine::usage;
    opterr = 0;
    optind = 0;  // a fresh scan, even after an earlier one
    for (;;) {
        int code = getopt_long(argc, argv, short_options, long_options, nullptr);
        if (code == -1)
            break;
        if (code == '?')
            return fault(message, format_text(_("opcion no valida: %s"), typed_option(argv, true).c_str()));
        if (code == ':')
            return fault(message, missing_value_text(typed_option(argv, false)));
        if (code == help_option)
            return CommandLine::help;
        if (code == version_option)
            return CommandLine::version;
        if (std::string wrong = take_option(code, optarg, options, argv); !wrong.empty())
            return fault(message, wrong);
    }
    // The test sheets are the program's own: a document is one too many.
    if (options.test_sheets)
        return optind < argc ? fault(message, no_document_text("--test-sheets", argv[optind])) : CommandLine::run;
    // A held job's document takes its place, and a queue made or removed
    // takes none.
    if (const char* option = option_without_document(options); option != nullptr)
        return optind < argc ? fault(message, no_document_text(option, argv[optind]))
                             : CommandLine::run;
    if (optind >= argc)
        return fault(message, _("falta el documento"));
    options.document_path = argv[optind];
    // "-" alone is standard input; "./-" names a file called "-".
    options.standard_input = options.document_path == "-";
    if (optind + 1 < argc)
        options.aux_dir = argv[optind + 1];
    return CommandLine::run;
}
