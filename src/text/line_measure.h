// The longest line of a text fed in pieces of any size, its line feed
// included and its carriage returns not: in bytes and in characters of
// UTF-8 (every byte but a continuation byte), each counted up to a cap.
#pragma once

#include <cstddef>
#include <string_view>

class LineMeasure {
public:
    explicit LineMeasure(int cap) : cap_(cap) {}

    void feed(std::string_view text);
    // Puts count bytes that are no character (a byte-order mark) on the
    // line being fed.
    void add_bytes_only(std::size_t count);

    // The longest line so far, the one not yet ended included.
    int longest_bytes() const;
    int longest_characters() const;

private:
    struct Length {
        std::size_t raw = 0;  // carriage returns included
        std::size_t bytes = 0;
        std::size_t characters = 0;
    };
    void add_to_line(std::string_view text);
    void end_line(std::string_view rest);
    void take(const Length& line);

    int cap_;
    Length line_;     // the line not yet ended, as far as it has been fed
    Length longest_;  // bytes and characters, each at most cap_
};
