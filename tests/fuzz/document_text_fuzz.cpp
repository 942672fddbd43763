// A document's first look: its kind by its first bytes, the UTF-8 check
// and the line measure, fed in pieces cut where the input says, each
// against a plain reading of the same bytes written here; then the
// program's own measuring pass over the bytes as a document file.
//
// Input: a byte of the measure's cap (1 to 256), three bytes of piece
// lengths (the pieces cycle through them; 0 counts as 1), a byte of
// repeats (below 192 the bytes once; else 32 times (byte - 192) + 1 over,
// up to 256 KB, so that the document is read in more than one block),
// then the bytes.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "files/document_kind.h"
#include "program/document_messages.h"
#include "fuzz_support.h"
#include "program/measure.h"
#include "run/run_state.h"
#include "text/line_measure.h"
#include "text/utf8_check.h"

namespace {

enum class Utf8 { valid, cut_short, invalid };

// The well-formed byte sequences of UTF-8, one character at a time.
Utf8 plain_utf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        auto lead = static_cast<unsigned char>(text[i]);
        int length;
        unsigned char low = 0x80, high = 0xBF;
        if (lead < 0x80)
            length = 1;
        else if (lead >= 0xC2 && lead <= 0xDF)
            length = 2;
        else if (lead >= 0xE0 && lead <= 0xEF)
            length = 3;
        else if (lead >= 0xF0 && lead <= 0xF4)
            length = 4;
        else
            return Utf8::invalid;
        if (lead == 0xE0)
            low = 0xA0;
        if (lead == 0xED)
            high = 0x9F;
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F;
        for (int k = 1; k < length; ++k) {
            if (i + static_cast<std::size_t>(k) >= text.size())
                return Utf8::cut_short;
            auto c = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if (k == 1 ? (c < low || c > high) : (c < 0x80 || c > 0xBF))
                return Utf8::invalid;
        }
        i += static_cast<std::size_t>(length);
    }
    return Utf8::valid;
}

struct Longest {
    int bytes = 0;
    int characters = 0;
};

// Each line, its line feed included and its carriage returns not, counted
// in bytes and in bytes that are no continuation byte, each up to cap;
// the bytes of a leading byte-order mark count as bytes only.
Longest plain_longest(std::string_view text, int cap, std::size_t bytes_only = 0)
{
    Longest longest;
    std::size_t bytes = bytes_only, characters = 0;
    auto take = [&] {
        longest.bytes = std::max(longest.bytes, static_cast<int>(std::min<std::size_t>(bytes, static_cast<std::size_t>(cap))));
        longest.characters = std::max(longest.characters, static_cast<int>(std::min<std::size_t>(characters, static_cast<std::size_t>(cap))));
    };
    for (char c : text) {
        if (c == '\r')
            continue;
        ++bytes;
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++characters;
        if (c == '\n') {
            take();
            bytes = characters = 0;
        }
    }
    take();
    return longest;
}

std::vector<std::string_view> pieces_of(std::string_view text, const std::uint8_t (&lengths)[3])
{
    std::vector<std::string_view> pieces;
    for (std::size_t k = 0; !text.empty(); ++k) {
        std::size_t length = std::max<std::size_t>(1, lengths[k % 3]);
        pieces.push_back(text.substr(0, length));
        text.remove_prefix(std::min(length, text.size()));
    }
    return pieces;
}

void check_kind(std::string_view bytes)
{
    const DocumentKind kind = document_kind(bytes);
    FUZZ_EXPECT(refused_kind_text(kind, "X", false).empty() ==
                    (kind == DocumentKind::text || kind == DocumentKind::pdf || kind == DocumentKind::postscript),
                "a refused kind without its refusal, or a printed kind with one");
    FUZZ_EXPECT(document_kind(bytes.substr(0, kind_bytes)) == kind, "bytes past the first ones changed the kind");
    if (kind == DocumentKind::pdf) {
        std::string_view first = bytes.substr(0, kind_bytes);
        bool header = false;
        for (std::size_t at = first.find("%PDF-"); at != std::string_view::npos && !header;
             at = first.find("%PDF-", at + 1))
            header = at + 5 < first.size() && first[at + 5] >= '0' && first[at + 5] <= '9';
        FUZZ_EXPECT(header, "a PDF without \"%PDF-\" and a digit in its first bytes");
    }
}

void check_utf8(const std::vector<std::string_view>& pieces, std::string_view whole)
{
    const Utf8 plain = plain_utf8(whole);
    const bool high = std::any_of(whole.begin(), whole.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    for (Utf8Engine engine : {Utf8Engine::best, Utf8Engine::bytewise}) {
        const std::string name = engine == Utf8Engine::best ? "the best engine" : "the bytewise engine";
        Utf8Check check(engine);
        for (std::string_view piece : pieces)
            check.feed(piece);
        FUZZ_EXPECT(check.valid() == (plain == Utf8::valid), name + " on " + fuzz_quoted(whole));
        if (plain == Utf8::valid) {
            FUZZ_EXPECT(!check.failed(), name + " failed valid text " + fuzz_quoted(whole));
            FUZZ_EXPECT(check.non_ascii() == high, name + " misses a high byte of " + fuzz_quoted(whole));
        }
        if (plain == Utf8::cut_short)
            FUZZ_EXPECT(!check.failed(), name + " failed text cut short " + fuzz_quoted(whole));
    }
}

void check_measure(const std::vector<std::string_view>& pieces, std::string_view whole, int cap)
{
    LineMeasure measure(cap);
    for (std::string_view piece : pieces)
        measure.feed(piece);
    const Longest plain = plain_longest(whole, cap);
    FUZZ_EXPECT(measure.longest_bytes() == plain.bytes,
                std::to_string(measure.longest_bytes()) + " bytes, not " + std::to_string(plain.bytes));
    FUZZ_EXPECT(measure.longest_characters() == plain.characters,
                std::to_string(measure.longest_characters()) + " characters, not " + std::to_string(plain.characters));
}

// The measuring pass of a run over the bytes as a file: the text up to a
// Ctrl-Z, read without carriage returns, is UTF-8 when valid and with a
// byte-order mark or a high byte; its longest line then in characters.
void check_document(std::string_view bytes)
{
    reset_run();
    const std::string path = fuzz_folder() + "NOTA.TXT";
    fuzz_write_file(path, bytes);
    if (!document.open(path))
        fuzz_fault("cannot open the document file");
    FUZZ_EXPECT(measure_document(), "the measuring pass failed on a file");

    std::string_view text = bytes.substr(0, bytes.find('\x1A'));
    const bool bom = text.starts_with(utf8_bom);
    std::string_view body = bom ? text.substr(utf8_bom.size()) : text;
    std::string without_returns;
    std::copy_if(body.begin(), body.end(), std::back_inserter(without_returns), [](char c) { return c != '\r'; });
    const bool utf8 = plain_utf8(without_returns) == Utf8::valid &&
                      (bom || std::any_of(body.begin(), body.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }));
    FUZZ_EXPECT(document_utf8 == utf8, "document_utf8 is " + std::to_string(document_utf8));
    const Longest plain = plain_longest(body, 199, bom ? utf8_bom.size() : 0);
    FUZZ_EXPECT(longest_line == (utf8 ? plain.characters : plain.bytes),
                "longest_line " + std::to_string(longest_line) + ", not " +
                    std::to_string(utf8 ? plain.characters : plain.bytes));
    document.close();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput input(data, size);
    const int cap = input.byte() + 1;
    const std::uint8_t lengths[3] = {input.byte(), input.byte(), input.byte()};
    const std::uint8_t repeat = input.byte();
    std::string repeated(input.rest());
    if (repeat >= 192 && !repeated.empty()) {
        const std::size_t times = std::min<std::size_t>(32 * (repeat - 192) + 1, (1 << 18) / repeated.size());
        const std::string once = repeated;
        for (std::size_t n = 1; n < times; ++n)
            repeated += once;
    }
    const std::string_view bytes = repeated;

    check_kind(bytes);
    const std::vector<std::string_view> pieces = pieces_of(bytes, lengths);
    check_utf8(pieces, bytes);
    check_measure(pieces, bytes, cap);
    check_document(bytes);
    return 0;
}
