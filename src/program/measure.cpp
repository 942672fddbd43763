#include "program/measure.h"

#include <algorithm>

#include "run/run_state.h"
#include "text/line_measure.h"
#include "text/utf8_check.h"

namespace {

constexpr int piece_limit = 199;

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
    LineMeasure lines(piece_limit);
    Utf8Check check;
    // A byte-order mark is no character of a UTF-8 document; in a document
    // of bytes it is three bytes like any others.
    const bool bom = document.skip(utf8_bom);
    if (bom)
        lines.add_bytes_only(utf8_bom.size());
    for (std::string_view block; !(block = document.take_block()).empty();) {
        lines.feed(block);
        if (!check.failed())
            check_block(check, block);
    }
    document_utf8 = check.valid() && (bom || check.non_ascii());
    longest_line = static_cast<std::int16_t>(document_utf8 ? lines.longest_characters()
                                                           : lines.longest_bytes());
    if (document.failed())
        return false;
    return document.rewind();
}

std::string name_of_document(const std::string& path)
{
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
