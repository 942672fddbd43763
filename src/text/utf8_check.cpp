#include "text/utf8_check.h"

#include <cstdint>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define BIFOLA_UTF8_VECTOR 1
#endif

namespace {

using Bytes = std::array<unsigned char, 3>;

// Bytes of the character a lead byte starts; 0 for a byte no character
// starts with (a continuation byte, 0xC0, 0xC1, 0xF5 and above).
int sequence_length(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if (lead < 0xC2)
        return 0;
    if (lead < 0xE0)
        return 2;
    if (lead < 0xF0)
        return 3;
    return lead < 0xF5 ? 4 : 0;
}

// What a character left open still needs: continuation bytes, the first of
// them between low and high.
struct Open {
    int need = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
};

// The byte after the lead: narrower after E0 (no overlong), ED (no
// surrogate), F0 (no overlong) and F4 (nothing above U+10FFFF).
Open after_lead(unsigned char lead)
{
    Open open{sequence_length(lead) - 1};
    if (lead == 0xE0)
        open.low = 0xA0;
    else if (lead == 0xED)
        open.high = 0x9F;
    else if (lead == 0xF0)
        open.low = 0x90;
    else if (lead == 0xF4)
        open.high = 0x8F;
    return open;
}

// The character the last three bytes of valid text leave open, if any; a
// need below 0 when the last of them is a byte no character starts with
// (which the vector check leaves to the byte after it).
Open open_character(const Bytes& last)
{
    for (int i = 2; i >= 0; --i) {
        unsigned char c = last[static_cast<std::size_t>(i)];
        if (c < 0x80)
            return {};
        if (c >= 0xC0) {
            int have = 3 - i;  // the lead and the bytes after it
            Open open = after_lead(c);
            if (open.need < 0)
                return open;
            if (have > open.need)
                return {};
            if (have > 1)
                open = Open{open.need + 1 - have};
            return open;
        }
    }
    return {};
}

#if BIFOLA_UTF8_VECTOR
// Thirty-two bytes at a time, each byte checked against the one, two and
// three before it with table lookups: a byte pair's high and low nibbles
// give the errors it may hold, and only a pair in error gets a bit in all
// three.
#define VECTOR_CODE __attribute__((target("avx2")))

constexpr char too_short = 1 << 0;   // a lead, then no continuation
constexpr char too_long = 1 << 1;    // ASCII, then a continuation
constexpr char overlong_3 = 1 << 2;  // E0 80..9F
constexpr char too_large = 1 << 3;   // F4 90..BF, or F5 and above
constexpr char surrogate = 1 << 4;   // ED A0..BF
constexpr char overlong_2 = 1 << 5;  // C0 or C1
constexpr char too_large_1000 = 1 << 6;  // F5 and above, then 80..8F
constexpr char overlong_4 = 1 << 6;  // F0 80..8F
constexpr char two_conts = static_cast<char>(1 << 7);  // continuation after continuation
constexpr char carry = too_short | too_long | two_conts;
constexpr char large = carry | too_large | too_large_1000;
constexpr char cont = too_long | overlong_2 | two_conts;

// The errors a pair may hold by the first byte's high nibble, its low
// nibble, and the second byte's high nibble.
alignas(16) constexpr char first_high[16] = {
    too_long, too_long, too_long, too_long, too_long, too_long, too_long, too_long,
    two_conts, two_conts, two_conts, two_conts, too_short | overlong_2, too_short,
    too_short | overlong_3 | surrogate, too_short | too_large | too_large_1000 | overlong_4};
alignas(16) constexpr char first_low[16] = {
    carry | overlong_3 | overlong_2 | overlong_4, carry | overlong_2, carry, carry,
    carry | too_large, large, large, large, large, large, large, large, large,
    large | surrogate, large, large};
alignas(16) constexpr char second_high[16] = {
    too_short, too_short, too_short, too_short, too_short, too_short, too_short, too_short,
    cont | overlong_3 | too_large_1000 | overlong_4, cont | overlong_3 | too_large,
    cont | surrogate | too_large, cont | surrogate | too_large, too_short, too_short,
    too_short, too_short};

VECTOR_CODE __m256i lookup(const char (&table)[16], __m256i nibbles)
{
    __m256i both_lanes =
        _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(table)));
    return _mm256_shuffle_epi8(both_lanes, nibbles);
}

VECTOR_CODE __m256i high_nibbles(__m256i bytes)
{
    return _mm256_and_si256(_mm256_srli_epi16(bytes, 4), _mm256_set1_epi8(0x0F));
}

VECTOR_CODE __m256i pair_errors(__m256i input, __m256i prev1)
{
    __m256i a = lookup(first_high, high_nibbles(prev1));
    __m256i b = lookup(first_low, _mm256_and_si256(prev1, _mm256_set1_epi8(0x0F)));
    __m256i c = lookup(second_high, high_nibbles(input));
    return _mm256_and_si256(_mm256_and_si256(a, b), c);
}

VECTOR_CODE __m256i chunk_errors(__m256i input, __m256i prev)
{
    // Each lane's bytes after the last of the lane before it.
    __m256i before = _mm256_permute2x128_si256(prev, input, 0x21);
    __m256i prev1 = _mm256_alignr_epi8(input, before, 15);
    __m256i prev2 = _mm256_alignr_epi8(input, before, 14);
    __m256i prev3 = _mm256_alignr_epi8(input, before, 13);
    // The third and fourth bytes of a character must be continuations; the
    // pair check has marked every continuation after a continuation.
    __m256i third = _mm256_subs_epu8(prev2, _mm256_set1_epi8(static_cast<char>(0xE0 - 0x80)));
    __m256i fourth = _mm256_subs_epu8(prev3, _mm256_set1_epi8(static_cast<char>(0xF0 - 0x80)));
    __m256i must_continue = _mm256_and_si256(_mm256_or_si256(third, fourth),
                                             _mm256_set1_epi8(static_cast<char>(0x80)));
    return _mm256_xor_si256(must_continue, pair_errors(input, prev1));
}

// Non-zero where the last bytes of a chunk leave a character open.
VECTOR_CODE __m256i open_at_end(__m256i input)
{
    const __m256i limits = _mm256_setr_epi8(
        -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
        -1, -1, -1, -1, -1, -1, -1, static_cast<char>(0xEF), static_cast<char>(0xDF),
        static_cast<char>(0xBF));
    return _mm256_subs_epu8(input, limits);
}

// Checks size bytes, a multiple of vector_size, after the bytes last.
constexpr std::size_t vector_size = 32;

VECTOR_CODE bool vector_check(const char* data, std::size_t size, const Bytes& last,
                              bool& non_ascii)
{
    __m256i prev = _mm256_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                    0, 0, 0, 0, 0, 0, 0, 0, 0, static_cast<char>(last[0]),
                                    static_cast<char>(last[1]), static_cast<char>(last[2]));
    __m256i errors = _mm256_setzero_si256();
    __m256i open = open_at_end(prev);
    bool high = false;
    for (std::size_t n = 0; n < size; n += vector_size) {
        __m256i input = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + n));
        if (_mm256_movemask_epi8(input) == 0) {
            errors = _mm256_or_si256(errors, open);  // ASCII: nothing may be left open
            open = _mm256_setzero_si256();
        } else {
            high = true;
            errors = _mm256_or_si256(errors, chunk_errors(input, prev));
            open = open_at_end(input);
        }
        prev = input;
    }
    non_ascii = non_ascii || high;
    return _mm256_testz_si256(errors, errors) != 0;
}
#endif

bool vector_available()
{
#if BIFOLA_UTF8_VECTOR
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

}  // namespace

Utf8Check::Utf8Check(Utf8Engine engine)
    : vector_(engine == Utf8Engine::best && vector_available())
{
}

void Utf8Check::feed(std::string_view text)
{
    if (failed_)
        return;
#if BIFOLA_UTF8_VECTOR
    if (vector_) {
        std::size_t whole = text.size() - text.size() % vector_size;
        if (whole > 0) {
            if (!vector_check(text.data(), whole, last_, non_ascii_)) {
                failed_ = true;
                return;
            }
            keep_last(text.substr(0, whole));
            text.remove_prefix(whole);
        }
    }
#endif
    feed_bytewise(text);
}

void Utf8Check::feed_bytewise(std::string_view text)
{
    constexpr std::uint64_t highs = 0x8080808080808080ULL;
    Open open = open_character(last_);
    if (open.need < 0 && !text.empty()) {
        failed_ = true;
        return;
    }
    std::size_t i = 0;
    while (i < text.size()) {
        if (open.need == 0) {
            // ASCII eight bytes at a time.
            std::uint64_t word;
            while (i + 8 <= text.size() && (std::memcpy(&word, text.data() + i, 8), (word & highs) == 0))
                i += 8;
            if (i == text.size())
                break;
        }
        auto c = static_cast<unsigned char>(text[i++]);
        if (open.need > 0) {
            if (c < open.low || c > open.high) {
                failed_ = true;
                return;
            }
            open = Open{open.need - 1};
        } else if (c >= 0x80) {
            non_ascii_ = true;
            open = after_lead(c);
            if (open.need < 0) {
                failed_ = true;
                return;
            }
        }
    }
    keep_last(text);
}

void Utf8Check::keep_last(std::string_view text)
{
    for (std::size_t i = text.size() > 3 ? text.size() - 3 : 0; i < text.size(); ++i) {
        last_[0] = last_[1];
        last_[1] = last_[2];
        last_[2] = static_cast<unsigned char>(text[i]);
    }
}

bool Utf8Check::valid() const { return !failed_ && open_character(last_).need == 0; }
