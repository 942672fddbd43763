/*
 * Converts between code page 437 bytes and Unicode, and reads and writes UTF-8. Both lookups share
 * one pair of tables, built from the glyph rows when tables() is first called. Text for the screen
 * is decoded one character at a time, and each is then looked up for its byte.
 */
#include "text/cp437.h"

#include <array>
#include <unordered_map>

namespace {

// The PC's glyphs, sixteen to a line, from byte 0 to byte 255.
constexpr const char* glyph_rows[16] = {
    " ☺☻♥♦♣♠•◘○◙♂♀♪♫☼",
    "►◄↕‼¶§▬↨↑↓→←∟↔▲▼",
    " !\"#$%&'()*+,-./",
    "0123456789:;<=>?",
    "@ABCDEFGHIJKLMNO",
    "PQRSTUVWXYZ[\\]^_",
    "`abcdefghijklmno",
    "pqrstuvwxyz{|}~⌂",
    "ÇüéâäàåçêëèïîìÄÅ",
    "ÉæÆôöòûùÿÖÜ¢£¥₧ƒ",
    "áíóúñÑªº¿⌐¬½¼¡«»",
    "░▒▓│┤╡╢╖╕╣║╗╝╜╛┐",
    "└┴┬├─┼╞╟╚╔╩╦╠═╬╧",
    "╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀",
    "αßΓπΣσµτΦΘΩδ∞φε∩",
    "≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0",
};

struct Tables {
    std::array<char32_t, 256> to_unicode{};
    std::unordered_map<char32_t, std::uint8_t> from_unicode;

    // The position of a glyph in the rows is its byte, counted in characters and not in UTF-8
    // bytes, so the rows must hold exactly 256 glyphs in order.
    Tables()
    {
        int byte = 0;
        for (const char* row : glyph_rows) {
            std::string_view text(row);
            std::size_t at = 0;
            while (at < text.size()) {
                std::size_t length = 0;
                char32_t glyph = utf8_decode(text.substr(at), length);
                to_unicode[byte] = glyph;
                // emplace() keeps the first entry for a glyph: without this test a blank would map
                // to byte 0, not 0x20.
                if (byte != 0)  // byte 0 shows as a blank; a typed blank is 0x20
                    from_unicode.emplace(glyph, static_cast<std::uint8_t>(byte));
                at += length;
                ++byte;
            }
        }
        // Glyphs that look alike and that people type for the PC's ones.
        from_unicode.emplace(U'β', 0xE1);
        from_unicode.emplace(U'μ', 0xE6);
        from_unicode.emplace(U'Ω', 0xEA);
    }
};

const Tables& tables()
{
    static const Tables instance;
    return instance;
}

}  // namespace

char32_t cp437_to_unicode(std::uint8_t byte) { return tables().to_unicode[byte]; }

std::optional<std::uint8_t> cp437_from_unicode(char32_t glyph)
{
    const auto& map = tables().from_unicode;
    auto found = map.find(glyph);
    if (found == map.end())
        return std::nullopt;
    return found->second;
}

char32_t utf8_decode(std::string_view text, std::size_t& length)
{
    // Set before any return, so that malformed input uses up one byte and a caller's loop still
    // moves on.
    length = 1;
    if (text.empty())
        return U'\uFFFD';
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(0);
    if (lead < 0x80)
        return lead;
    std::size_t count = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (count == 0 || lead >= 0xF8 || text.size() < count)
        return U'\uFFFD';
    // Keeps the lead byte's payload, then each continuation byte adds six bits: E2 82 AC starts as
    // 2, becomes 0x82, and ends as 0x20AC.
    char32_t value = lead & (0x7F >> count);
    for (std::size_t i = 1; i < count; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return U'\uFFFD';
        value = (value << 6) | (byte(i) & 0x3F);
    }
    length = count;
    return value;
}

void utf8_append(std::string& out, char32_t glyph)
{
    if (glyph < 0x80) {
        out += static_cast<char>(glyph);
    } else if (glyph < 0x800) {
        // U+00E9 gives C3 A9: the top bits, 3, in the lead byte and the low six, 0x29, after it.
        out += static_cast<char>(0xC0 | (glyph >> 6));
        out += static_cast<char>(0x80 | (glyph & 0x3F));
    } else if (glyph < 0x10000) {
        out += static_cast<char>(0xE0 | (glyph >> 12));
        out += static_cast<char>(0x80 | ((glyph >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (glyph & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (glyph >> 18));
        out += static_cast<char>(0x80 | ((glyph >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((glyph >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (glyph & 0x3F));
    }
}

std::string cp437_from_utf8(std::string_view text)
{
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t length = 0;
        char32_t glyph = utf8_decode(text.substr(at), length);
        at += length;
        auto byte = cp437_from_unicode(glyph);
        // Control characters such as a line feed have no entry in the table either, so they also
        // become '?'.
        out += byte ? static_cast<char>(*byte) : '?';
    }
    return out;
}

std::string cp437_fitted(std::string_view text, std::size_t width, char cut_mark)
{
    // Once converted, each character is one byte, so the cut cannot split a UTF-8 sequence: at
    // width 5, "abcdefg" becomes "abcd" and the mark.
    std::string shown = cp437_from_utf8(text);
    if (shown.size() > width && width > 0) {
        shown.resize(width - 1);
        shown.push_back(cut_mark);
    }
    return shown;
}
