// What reading, writing and copying DOS text share: block scanning with
// SSE2 where the machine has it.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "files/byte_set.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace dos_text {

inline constexpr char carriage_return = '\r';
inline constexpr char ctrl_z = 0x1A;
// Both buffers have this many bytes beyond their block, so a scan may read
// and write 16 bytes at a time past the end of what it takes.
inline constexpr std::size_t scan_slack = 16;


#if defined(__SSE2__)
inline __m128i load16(const char* text) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(text)); }
inline void store16(char* out, __m128i bytes) { _mm_storeu_si128(reinterpret_cast<__m128i*>(out), bytes); }

// Bit i set when byte i of the 16 is a control character (below 0x20).
inline unsigned controls(__m128i bytes)
{
    __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(bytes, _mm_set1_epi8(0x1F)), bytes);
    return static_cast<unsigned>(_mm_movemask_epi8(control));
}
#endif

// How many of the first limit bytes of text come before its first control
// character (below 0x20). The block holding text has room for limit + 15
// bytes.
inline std::size_t printable_run(const char* text, std::size_t limit)
{
#if defined(__SSE2__)
    for (std::size_t n = 0; n < limit; n += 16) {
        if (unsigned mask = controls(load16(text + n)))
            return std::min(limit, n + static_cast<std::size_t>(__builtin_ctz(mask)));
    }
    return limit;
#else
    constexpr std::uint64_t ones = 0x0101010101010101ULL;
    constexpr std::uint64_t highs = 0x8080808080808080ULL;
    std::size_t n = 0;
    while (n + 8 <= limit) {
        std::uint64_t word;
        std::memcpy(&word, text + n, sizeof word);
        if (((word - ones * 0x20) & ~word & highs) != 0)
            break;
        n += 8;
    }
    while (n < limit && static_cast<unsigned char>(text[n]) >= 0x20)
        ++n;
    return n;
#endif
}

// printable_run() that also copies the run to out, and perhaps up to 15
// bytes more: out has room for limit + 15 bytes.
inline std::size_t copy_printable_run(const char* text, std::size_t limit, char* out)
{
#if defined(__SSE2__)
    for (std::size_t n = 0; n < limit; n += 16) {
        __m128i bytes = load16(text + n);
        store16(out + n, bytes);
        if (unsigned mask = controls(bytes))
            return std::min(limit, n + static_cast<std::size_t>(__builtin_ctz(mask)));
    }
    return limit;
#else
    std::size_t n = printable_run(text, limit);
    std::memcpy(out, text, n);
    return n;
#endif
}

// Copies text from in to out, carriage returns dropped, until out reaches
// out_end or in reaches in_end (line_full either way), a stop is read (the
// stop, used up and not copied) or Ctrl-Z is reached (dos_eof, left unread).
// May read and write up to 15 bytes beyond in_end and out_end.
inline int copy_text(const char*& in, const char* in_end, char*& out, char* out_end,
                     const ByteSet& stops)
{
    const bool controls_only = stops.controls_only();
    while (out < out_end && in < in_end) {
        auto c = static_cast<unsigned char>(*in);
        if (c >= 0x20 && controls_only) {
            // Printable text, none of it a stop.
            auto limit = static_cast<std::size_t>(std::min(out_end - out, in_end - in));
            std::size_t n = copy_printable_run(in, limit, out);
            in += n;
            out += n;
        } else if (!stops.contains(c)) {
            *out++ = *in++;  // one character that is no stop, a tab say
        } else if (c == ctrl_z) {
            return dos_eof;
        } else {
            ++in;
            if (c != carriage_return)
                return c;
        }
    }
    return line_full;
}

// What copying gives when the reader's block (or the room given for the
// output) ends first.
constexpr int block_end = -3;

#if defined(__SSE2__)
// Bit i set when byte i of the 16 starts a character of UTF-8: any byte
// but a continuation byte (0x80 to 0xBF, below -64 as signed bytes).
inline unsigned character_starts(__m128i bytes)
{
    return ~static_cast<unsigned>(_mm_movemask_epi8(_mm_cmplt_epi8(bytes, _mm_set1_epi8(-64)))) &
           0xFFFF;
}

// How many bits of a 16-bit mask are set, in a few plain instructions: a
// machine with SSE2 alone has no popcnt, and std::popcount becomes a call.
inline unsigned bits_set16(unsigned mask)
{
    mask -= (mask >> 1) & 0x5555;
    mask = (mask & 0x3333) + ((mask >> 2) & 0x3333);
    mask = (mask + (mask >> 4)) & 0x0F0F;
    return (mask + (mask >> 8)) & 0x1F;
}

// Copies whole chunks of 16 bytes from text to out while they hold no control
// character and fit in the first limit bytes, limit no more than left, so
// that the line surely has room for their characters without counting them
// one chunk at a time; left goes down by the characters copied. Gives the
// bytes copied, a multiple of 16.
inline std::size_t copy_utf8_chunks(const char* text, std::size_t limit, char* out,
                                    std::size_t& left)
{
    if (limit < 16)
        return 0;
    // Continuation bytes counted in each of the 16 lanes: at most 255 each.
    limit = std::min(limit, std::size_t{255 * 16});
    __m128i continuations = _mm_setzero_si128();
    std::size_t n = 0;
    for (; n + 16 <= limit; n += 16) {
        __m128i bytes = load16(text + n);
        if (controls(bytes) != 0)
            break;
        store16(out + n, bytes);
        continuations = _mm_sub_epi8(continuations, _mm_cmplt_epi8(bytes, _mm_set1_epi8(-64)));
    }
    __m128i sums = _mm_sad_epu8(continuations, _mm_setzero_si128());
    auto counted = static_cast<std::size_t>(_mm_cvtsi128_si32(sums) + _mm_extract_epi16(sums, 4));
    left -= n - counted;
    return n;
}
#endif

// Copies the first limit bytes of text to out (and perhaps up to 15 bytes
// more: out has room for limit + 15), stopping before a control character
// or before the start of a character when left characters have been
// started; left goes down by the characters started.
inline std::size_t copy_utf8_run(const char* text, std::size_t limit, char* out, std::size_t& left)
{
#if defined(__SSE2__)
    std::size_t n = 0;
    // Far from the line's end, whole chunks; near it, a chunk at a time,
    // its characters counted.
    while (std::size_t copied =
               copy_utf8_chunks(text + n, std::min(limit - n, left), out + n, left))
        n += copied;
    for (; n < limit; n += 16) {
        __m128i bytes = load16(text + n);
        store16(out + n, bytes);
        unsigned stop = controls(bytes) | 0x10000;
        if (limit - n < 16)
            stop |= ~0u << (limit - n);
        auto until = static_cast<unsigned>(std::countr_zero(stop));
        unsigned starts = character_starts(bytes) & ((1u << until) - 1);
        std::size_t started = bits_set16(starts);
        if (started > left) {
            for (; left > 0; --left)
                starts &= starts - 1;
            return n + static_cast<std::size_t>(std::countr_zero(starts));
        }
        left -= started;
        if (until < 16)
            return n + until;
    }
    return limit;
#else
    std::size_t n = 0;
    for (; n < limit; ++n) {
        auto c = static_cast<unsigned char>(text[n]);
        if (c < 0x20)
            break;
        if ((c & 0xC0) != 0x80) {
            if (left == 0)
                break;
            --left;
        }
        out[n] = text[n];
    }
    return n;
#endif
}

// copy_text() with columns of UTF-8 characters: left is what the line has
// still room for. A continuation byte always goes with the line, and a
// carriage return is dropped; anything else, a stop or Ctrl-Z too, on a line
// with no room left gives line_full and stays unread. Gives block_end when
// in reaches in_end or out reaches out_end. May read and write up to 15
// bytes beyond in_end and out_end.
inline int copy_utf8_text(const char*& in, const char* in_end, char*& out, char* out_end,
                   std::size_t& left, const ByteSet& stops)
{
    const bool controls_only = stops.controls_only();
    while (in < in_end && out < out_end) {
        auto c = static_cast<unsigned char>(*in);
        if ((c & 0xC0) == 0x80) {
            *out++ = *in++;
        } else if (c == carriage_return) {
            ++in;
        } else if (left == 0) {
            return line_full;
        } else if (c >= 0x20 && controls_only) {
            auto limit = static_cast<std::size_t>(std::min(out_end - out, in_end - in));
            std::size_t n = copy_utf8_run(in, limit, out, left);
            in += n;
            out += n;
        } else if (!stops.contains(c)) {
            *out++ = *in++;  // one character that is no stop, a tab say
            --left;
        } else if (c == ctrl_z) {
            return dos_eof;
        } else {
            ++in;
            return c;
        }
    }
    return block_end;
}

}  // namespace dos_text
