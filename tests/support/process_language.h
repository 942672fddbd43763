// The test's own process speaking one of the build's catalogues, for the
// program's words a test makes in it (a message, a screen image): the
// catalogues built beside the program (its locale/ folder), the messages'
// locale C.UTF-8 and LANGUAGE naming the language; everything as it was
// once the object goes.
#pragma once

#include <optional>
#include <string>

#include "support/environment_variable.h"

class ProcessLanguage {
public:
    explicit ProcessLanguage(const std::string& languages);
    ~ProcessLanguage();
    ProcessLanguage(const ProcessLanguage&) = delete;
    ProcessLanguage& operator=(const ProcessLanguage&) = delete;

private:
    EnvironmentVariable language_;
    std::string messages_locale_;
    std::string domain_;
};
