#pragma once

#include <string_view>

// What the program writes when it is started without a document.
extern const std::string_view usage_text;
// What --help adds after the usage text: every option.
extern const std::string_view options_text;
// What --version writes after the program's name and version: the
// copyright and the licence, as GNU programs give them.
extern const std::string_view licence_text;
