// The command line, GNU style: options before or after the document, "--"
// ends them, a short option's value in the next argument, a long option's
// after "=" or in the next argument.
#pragma once

#include <string>

#include "run/run_state.h"

enum class CommandLine {
    run,      // a document to print
    usage,    // no argument at all: the usage text
    help,     // --help
    version,  // --version
    fault,    // an unknown option, a missing value, or options without a document
};

// Fills options from the command line: the options given, the document's
// path, and aux_dir when a folder is given (else it stays as it was); with
// --test-sheets or --jobs there is no document, nor a folder. On a fault, message
// says which argument was wrong, naming a wrong value.
CommandLine parse_command_line(int argc, char** argv, RunOptions& options, std::string& message);
