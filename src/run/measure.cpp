#include "run/measure.h"

#include <algorithm>

#include "run/run_state.h"
#include "text/utf8_check.h"

namespace {

constexpr int piece_limit = 199;

// A line's length so far, carriage returns not counted: in bytes, and in
// characters as UTF-8 counts them (every byte but a continuation byte).
// Counting stops at the piece limit, which is all a line can measure.
struct Length {
    int bytes = 0;
    int characters = 0;
};

void add_text(Length& length, std::string_view text)
{
    for (char ch : text) {
        if (length.characters >= piece_limit)
            return;  // and bytes, never fewer
        auto c = static_cast<unsigned char>(ch);
        if (c == '\r')
            continue;
        ++length.bytes;
        length.characters += (c & 0xC0) != 0x80;
    }
}

void take_longest(Length& longest, const Length& line)
{
    longest.bytes = std::max(longest.bytes, std::min(line.bytes, piece_limit));
    longest.characters = std::max(longest.characters, std::min(line.characters, piece_limit));
}

// The UTF-8 check sees the text as reading delivers it, without carriage
// returns. A carriage return changes nothing in valid text, so a block is
// checked as it stands and again without them only when it fails.
void check_block(Utf8Check& check, std::string_view block)
{
    Utf8Check before = check;
    check.feed(block);
    if (!check.failed() || block.find('\r') == std::string_view::npos)
        return;
    check = before;
    for (std::size_t start = 0; start <= block.size();) {
        std::size_t end = std::min(block.find('\r', start), block.size());
        check.feed(block.substr(start, end - start));
        start = end + 1;
    }
}

}  // namespace

bool measure_document()
{
    // A byte-order mark is no part of a UTF-8 document's first line; in a
    // document of bytes it is three bytes like any others.
    const bool bom = document.skip(utf8_bom);
    Utf8Check check;
    Length longest, line;
    line.bytes = bom ? static_cast<int>(utf8_bom.size()) : 0;
    for (std::string_view block; !(block = document.take_block()).empty();) {
        if (!check.failed())
            check_block(check, block);
        if (longest.characters == piece_limit)
            continue;  // no line can be longer
        std::size_t start = 0;
        for (std::size_t feed; (feed = block.find('\n', start)) != std::string_view::npos;
             start = feed + 1) {
            std::string_view rest = block.substr(start, feed + 1 - start);
            // A line no longer in bytes than the longest is in characters
            // can change neither; most lines are of that kind.
            if (line.bytes > 0 || rest.size() > static_cast<std::size_t>(longest.characters)) {
                add_text(line, rest);
                take_longest(longest, line);
            }
            line = {};
        }
        add_text(line, block.substr(start));
    }
    take_longest(longest, line);

    document_utf8 = check.valid() && (bom || check.non_ascii());
    longest_line = static_cast<std::int16_t>(document_utf8 ? longest.characters : longest.bytes);
    if (document.failed())
        return false;
    return document.rewind();
}

std::string name_of_document(const std::string& path)
{
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
