// A check that text is valid UTF-8, fed in pieces of any size: a character
// may begin in one piece and end in the next. Overlong forms, surrogates
// (U+D800 to U+DFFF) and anything above U+10FFFF are invalid.
#pragma once

#include <array>
#include <string_view>

// The UTF-8 byte-order mark, U+FEFF.
inline constexpr std::string_view utf8_bom = "\xEF\xBB\xBF";

// How the check reads its text: 32 bytes at a time where the processor
// allows it (AVX2), else a byte at a time after an ASCII fast path.
enum class Utf8Engine { best, bytewise };

class Utf8Check {
public:
    explicit Utf8Check(Utf8Engine engine = Utf8Engine::best);

    void feed(std::string_view text);

    // True once an invalid sequence has been fed; nothing after it is read.
    bool failed() const { return failed_; }
    // True when everything fed so far is valid UTF-8 and ends with a whole
    // character.
    bool valid() const;
    // True when a byte above 0x7F has been fed.
    bool non_ascii() const { return non_ascii_; }

private:
    void feed_bytewise(std::string_view text);
    void keep_last(std::string_view text);

    bool vector_;
    bool failed_ = false;
    bool non_ascii_ = false;
    // The last three bytes fed, the latest last (0 before there were any):
    // all a character left open at the end of a piece needs.
    std::array<unsigned char, 3> last_{};
};
