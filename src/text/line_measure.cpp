#include "text/line_measure.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Carriage returns and continuation bytes (0x80 to 0xBF) in text.
struct Uncounted {
    std::size_t returns = 0;
    std::size_t continuations = 0;
};

bool is_continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

Uncounted uncounted(std::string_view text)
{
    Uncounted found;
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i one = _mm_set1_epi8(1), zero = _mm_setzero_si128();
    __m128i returns = zero, continuations = zero;
    for (; i + 16 <= text.size(); i += 16) {
        __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
        __m128i r = _mm_and_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r')), one);
        __m128i c = _mm_and_si128(_mm_cmplt_epi8(bytes, _mm_set1_epi8(-64)), one);
        returns = _mm_add_epi64(returns, _mm_sad_epu8(r, zero));
        continuations = _mm_add_epi64(continuations, _mm_sad_epu8(c, zero));
    }
    if (i < text.size() && text.size() >= 16) {
        // The last bytes with the 16 that end the text, those already
        // counted masked off.
        std::size_t from = text.size() - 16;
        __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + from));
        __m128i place = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
        __m128i fresh = _mm_cmpgt_epi8(place, _mm_set1_epi8(static_cast<char>(i - from - 1)));
        __m128i r = _mm_and_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r')), fresh);
        __m128i c = _mm_and_si128(_mm_cmplt_epi8(bytes, _mm_set1_epi8(-64)), fresh);
        returns = _mm_add_epi64(returns, _mm_sad_epu8(_mm_and_si128(r, one), zero));
        continuations = _mm_add_epi64(continuations, _mm_sad_epu8(_mm_and_si128(c, one), zero));
        i = text.size();
    }
    auto sum = [](__m128i halves) {
        std::uint64_t half[2];
        _mm_storeu_si128(reinterpret_cast<__m128i*>(half), halves);
        return static_cast<std::size_t>(half[0] + half[1]);
    };
    found.returns = sum(returns);
    found.continuations = sum(continuations);
#endif
    for (; i < text.size(); ++i) {
        found.returns += text[i] == '\r';
        found.continuations += is_continuation(text[i]);
    }
    return found;
}

}  // namespace

void LineMeasure::add_to_line(std::string_view text)
{
    Uncounted u = uncounted(text);
    line_.raw += text.size();
    line_.bytes += text.size() - u.returns;
    line_.characters += text.size() - u.returns - u.continuations;
}

void LineMeasure::take(const Length& line)
{
    const auto cap = static_cast<std::size_t>(cap_);
    longest_.bytes = std::max(longest_.bytes, std::min(line.bytes, cap));
    longest_.characters = std::max(longest_.characters, std::min(line.characters, cap));
}

// A line ends with rest, its line feed last.
void LineMeasure::end_line(std::string_view rest)
{
    add_to_line(rest);
    take(line_);
    line_ = {};
}

// Most lines are no longer, in bytes as they stand, than the longest line
// is in characters: they can change neither length, and are not counted.
void LineMeasure::feed(std::string_view text)
{
    if (longest_.characters == static_cast<std::size_t>(cap_))
        return;  // and so are the bytes: no line can be longer
    // Where the line being fed starts, less what came of it in earlier
    // pieces: the length of a line ending at end is end - start.
    auto start = -static_cast<std::ptrdiff_t>(line_.raw);
    auto ends_line = [&](std::size_t end) {
        if (static_cast<std::size_t>(static_cast<std::ptrdiff_t>(end) - start) > longest_.characters) {
            std::size_t from = start < 0 ? 0 : static_cast<std::size_t>(start);
            end_line(text.substr(from, end - from));
        }
        line_ = {};
        start = static_cast<std::ptrdiff_t>(end);
    };
    std::size_t i = 0;
#if defined(__SSE2__)
    // Line feeds found 64 bytes at a time.
    const __m128i line_feed = _mm_set1_epi8('\n');
    auto feeds = [&](std::size_t at) {
        __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
        return static_cast<std::uint64_t>(
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, line_feed))));
    };
    for (; i + 64 <= text.size(); i += 64) {
        std::uint64_t mask = feeds(i) | feeds(i + 16) << 16 | feeds(i + 32) << 32 | feeds(i + 48) << 48;
        for (; mask != 0; mask &= mask - 1)
            ends_line(i + static_cast<std::size_t>(std::countr_zero(mask)) + 1);
    }
#endif
    for (std::size_t feed; (feed = text.find('\n', i)) != std::string_view::npos; i = feed + 1)
        ends_line(feed + 1);
    std::size_t from = start < 0 ? 0 : static_cast<std::size_t>(start);
    add_to_line(text.substr(from));
}

void LineMeasure::add_bytes_only(std::size_t count)
{
    line_.raw += count;
    line_.bytes += count;
}

int LineMeasure::longest_bytes() const
{
    return static_cast<int>(std::max(longest_.bytes, std::min(line_.bytes, static_cast<std::size_t>(cap_))));
}

int LineMeasure::longest_characters() const
{
    return static_cast<int>(
        std::max(longest_.characters, std::min(line_.characters, static_cast<std::size_t>(cap_))));
}
