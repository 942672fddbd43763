// Code page 437, the PC's character set, and its Unicode glyphs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The glyph the PC shows for a byte (0 shows as a blank).
char32_t cp437_to_unicode(std::uint8_t byte);

// The byte whose glyph is this character, if any.
std::optional<std::uint8_t> cp437_from_unicode(char32_t glyph);

// Decodes one UTF-8 sequence at the start of text; sets length to the bytes
// used (at least 1). Malformed input decodes as U+FFFD.
char32_t utf8_decode(std::string_view text, std::size_t& length);

void utf8_append(std::string& out, char32_t glyph);

// Text in the locale's UTF-8 turned into code page 437 for the screen;
// characters with no PC glyph become '?'.
std::string cp437_from_utf8(std::string_view text);

// The same in at most width cells: a longer text keeps its first width - 1
// characters and ends in cut_mark, so the cut can be seen.
std::string cp437_fitted(std::string_view text, std::size_t width, char cut_mark);
