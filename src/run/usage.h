#pragma once

#include <string_view>

// What the program writes when it is started without a document.
extern const std::string_view usage_text;
