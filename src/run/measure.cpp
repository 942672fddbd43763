#include "run/measure.h"

#include <algorithm>

#include "run/run_state.h"

namespace {

constexpr int piece_limit = 199;
const ByteSet line_feed{'\n'};

// Length of the next piece, its line feed included; -1 at the end.
int next_piece()
{
    int length = 0;
    while (length < piece_limit) {
        auto run = document.take_run(static_cast<std::size_t>(piece_limit - length), line_feed);
        length += static_cast<int>(run.size());
        if (length == piece_limit)
            break;
        int c = document.get();
        if (c == dos_eof)
            return length > 0 ? length : -1;
        ++length;
        if (c == '\n')
            break;
    }
    return length;
}

}  // namespace

bool measure_document()
{
    longest_line = 0;
    for (int length; (length = next_piece()) >= 0;)
        longest_line = static_cast<std::int16_t>(std::max<int>(longest_line, length));
    if (document.failed())
        return false;
    return document.rewind();
}

std::string name_of_document(const std::string& path)
{
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
