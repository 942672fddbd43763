// What a scan of DOS text stops at, and what it ends with.
#pragma once

#include <array>
#include <initializer_list>

// The end of the text: Ctrl-Z, or the end of the file.
inline constexpr int dos_eof = -1;
// A copy that stopped because the line was full.
inline constexpr int line_full = -2;

// The bytes that end a run of ordinary text: the given ones, and always the
// carriage return and Ctrl-Z that reading itself handles.
class ByteSet {
public:
    constexpr ByteSet(std::initializer_list<unsigned char> members)
    {
        in_['\r'] = in_[0x1A] = true;
        for (unsigned char m : members) {
            in_[m] = true;
            if (m >= 0x20)
                controls_only_ = false;
        }
    }
    constexpr bool contains(unsigned char c) const { return in_[c]; }
    // True when every member is a control character (below 0x20).
    constexpr bool controls_only() const { return controls_only_; }

private:
    std::array<bool, 256> in_{};
    bool controls_only_ = true;
};
