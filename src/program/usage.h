#pragma once

#include <string>

// What the program writes when it is started without a document.
std::string usage_text();
// What --help adds after the usage text: every option, then how the run
// goes.
std::string options_text();
// What --version writes after the program's name and version: the
// copyright and the licence, as GNU programs give them.
std::string licence_text();
