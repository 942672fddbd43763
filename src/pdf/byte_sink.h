// Where bytes go as they are made, in order: a print job, a file of the
// sheets. Its answer false means it took no more; what it got is then
// short of the whole.
#pragma once

#include <functional>
#include <string_view>

using ByteSink = std::function<bool(std::string_view)>;
