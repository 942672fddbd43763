// The command line, GNU style: options before or after the document, "--"
// ends them, a short option's value in the next argument, a long option's
// after "=" or in the next argument.
#pragma once

#include <string>

enum class CommandLine {
    run,      // a document to print
    usage,    // no argument at all: the usage text
    help,     // --help
    version,  // --version
    fault,    // an unknown option, a missing value, or options without a document
};

// Sets the option variables of the run (side_format, reverse_backs,
// output_path, media_name) and the paths (document_path, and aux_dir when a
// folder is given). On a fault, message says which argument was wrong.
CommandLine parse_command_line(int argc, char** argv, std::string& message);
