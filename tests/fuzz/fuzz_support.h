// What the fuzz targets share: a fault report that stops the process (so
// libFuzzer keeps the input, and a replay of the corpus fails on it), a
// private folder for the files a target writes, and a reader of the input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Prints what went wrong and aborts.
[[noreturn]] void fuzz_fault(std::string_view what);

// A property of the code under test that must hold for every input.
#define FUZZ_EXPECT(condition, what)                                               \
    do {                                                                           \
        if (!(condition))                                                          \
            fuzz_fault(std::string(__FILE__ ":") + std::to_string(__LINE__) + ": " \
                       "expected " #condition ": " + (what));                      \
    } while (0)

// A folder of the process's own (made at the first call, with "/" at its
// end), removed when the process ends normally.
const std::string& fuzz_folder();

// Writes bytes to path, whole; a failure is a fault of the machine, not of
// the code under test, and aborts too.
void fuzz_write_file(const std::string& path, std::string_view bytes);
std::string fuzz_read_file(const std::string& path);

// The input taken from its front: a few bytes that steer the target, then
// the rest as the data under test.
class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size)
        : rest_(reinterpret_cast<const char*>(data), size) {}
    // The next byte, 0 once the input is used up.
    std::uint8_t byte()
    {
        if (rest_.empty())
            return 0;
        auto b = static_cast<std::uint8_t>(rest_.front());
        rest_.remove_prefix(1);
        return b;
    }
    // Up to the next line feed (which is taken and not given).
    std::string_view line()
    {
        std::size_t end = rest_.find('\n');
        std::string_view taken = rest_.substr(0, end);
        rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
        return taken;
    }
    std::string_view rest() const { return rest_; }

private:
    std::string_view rest_;
};

// A printable form of bytes for a fault's message.
std::string fuzz_quoted(std::string_view bytes);
