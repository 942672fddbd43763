// The settings file: any text parsed, updated for a destination and parsed
// again. The update must read back without damage, with the destination's
// answer and every other destination's as before, keep every other line
// of the text (a damaged one as a comment), and change nothing when done
// twice.
//
// Input: a byte of the answer (bit 0 reverse-backs, bit 1 rotate-backs),
// the destination's name up to a line feed (only what the print server
// takes in a name: no control characters, spaces, '\\', '?', quotes or
// '#'; "oficina" when nothing is left), then the file's text.
#include <string>
#include <string_view>
#include <vector>

#include "files/paper_path_settings.h"
#include "printing/print_messages.h"
#include "fuzz_support.h"

namespace {

std::string destination_name(std::string_view raw)
{
    std::string name;
    for (char c : raw) {
        auto b = static_cast<unsigned char>(c);
        if (b <= ' ' || b == 0x7F || c == '\\' || c == '?' || c == '\'' || c == '"' || c == '#')
            continue;
        name += c;
    }
    return name.empty() ? "oficina" : name;
}

std::vector<std::string> lines_of(std::string_view text)
{
    std::vector<std::string> lines;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        lines.emplace_back(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return lines;
}

std::string lowered_trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    std::string out;
    for (char c : text)
        out += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return out;
}

// A line that sets key to yes or no, as a person may write it.
bool sets_key(std::string_view line, std::string_view key)
{
    std::size_t equals = line.find('=');
    if (equals == std::string_view::npos || lowered_trimmed(line.substr(0, equals)) != key)
        return false;
    std::string value = lowered_trimmed(line.substr(equals + 1));
    return value == "yes" || value == "no";
}

bool is_setting_line(const std::string& line)
{
    return line == "reverse-backs = yes" || line == "reverse-backs = no" || line == "rotate-backs = yes" ||
           line == "rotate-backs = no";
}

// The line as the update may write it for an original line: the same, the
// same marked as damaged, or (a key of the destination's section) that key
// with the new value.
bool kept(const std::string& original, const std::string& written)
{
    if (written == original || written == "# no valida: " + original)
        return true;
    if (!is_setting_line(written))
        return false;
    return sets_key(original, written.substr(0, written.find(' ')));
}

// Every original line is in the update, in order; what the update adds is
// the destination's section line, its keys, a blank line before a new
// section and the comment of a new file.
void check_lines_kept(std::string_view text, const std::string& updated, const std::string& destination)
{
    const std::vector<std::string> before = lines_of(text), after = lines_of(updated);
    std::size_t b = 0;
    for (const std::string& line : after) {
        if (b < before.size() && kept(before[b], line)) {
            ++b;
            continue;
        }
        const bool added = line.empty() || line == "[" + destination + "]" || is_setting_line(line) ||
                           (before.empty() && line.starts_with("#"));
        FUZZ_EXPECT(added, "the update wrote a line of its own: " + fuzz_quoted(line));
    }
    FUZZ_EXPECT(b == before.size(), "the update lost line " + std::to_string(b + 1) + ": " +
                                        fuzz_quoted(b < before.size() ? before[b] : ""));
}

bool same_path(const PaperPath& a, const PaperPath& b)
{
    return a.reverse_backs == b.reverse_backs && a.rotate_backs == b.rotate_backs;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput input(data, size);
    const std::uint8_t answer = input.byte();
    const PaperPath path{(answer & 1) != 0, (answer & 2) != 0};
    const std::string destination = destination_name(input.line());
    const std::string_view text = input.rest();

    const PaperPathSettings first = parse_paper_path_settings(text);
    FUZZ_EXPECT(first.damage.line >= 0 && first.damage.line <= static_cast<int>(lines_of(text).size()),
                "damage at line " + std::to_string(first.damage.line));
    FUZZ_EXPECT((first.damage.line == 0) == settings_damage_text(first.damage).empty(), "damage without its line or words");

    const std::string updated = with_paper_path(text, destination, path, settings_file_words());
    const PaperPathSettings again = parse_paper_path_settings(updated);
    FUZZ_EXPECT(again.damage.line == 0, "the update reads back damaged at line " +
                                            std::to_string(again.damage.line) + " (" + settings_damage_text(again.damage) + ")");
    auto found = again.destinations.find(destination);
    FUZZ_EXPECT(found != again.destinations.end() && same_path(found->second, path),
                "the destination's answer does not read back");
    // Undamaged, every other section reads back as it was. (After damage,
    // what follows the damaged line counts once it is a comment.)
    if (first.damage.line == 0) {
        for (const auto& [name, was] : first.destinations) {
            if (name == destination)
                continue;
            auto now = again.destinations.find(name);
            FUZZ_EXPECT(now != again.destinations.end() && same_path(now->second, was),
                        "[" + name + "] changed by the update of [" + destination + "]");
        }
        FUZZ_EXPECT(again.destinations.size() ==
                        first.destinations.size() + (first.destinations.count(destination) ? 0 : 1),
                    "the update added or lost a section");
    }
    check_lines_kept(text, updated, destination);

    FUZZ_EXPECT(with_paper_path(updated, destination, path, settings_file_words()) == updated, "a second update changed the file");
    // Another destination's update leaves this one's answer.
    const std::string other = destination + "-2";
    const PaperPathSettings both =
        parse_paper_path_settings(with_paper_path(updated, other, {!path.reverse_backs, !path.rotate_backs}, settings_file_words()));
    FUZZ_EXPECT(both.damage.line == 0, "a second destination's update reads back damaged");
    found = both.destinations.find(destination);
    FUZZ_EXPECT(found != both.destinations.end() && same_path(found->second, path),
                "a second destination's update changed the first's answer");
    return 0;
}
