// Both functions walk the lines with the same reading: a damaged line
// changes nothing of what follows, as if it were a comment, so what the
// update writes reads back without damage.
#include "files/paper_path_settings.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <set>
#include <vector>

namespace {

// Reads a text of sections, one for each destination, holding two yes/no keys, and rewrites such a
// text with one destination's pair set. read_line() judges a line alone, and Reading::next() adds
// what depends on the lines before it, so a Reading serves one text and must be given its lines in
// order. Parsing stops at the first damaged line, while the update goes on to the end and puts a
// mark before each one.
constexpr std::string_view reverse_key = "reverse-backs";
constexpr std::string_view rotate_key = "rotate-backs";

std::string_view trimmed(std::string_view text)
{
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && space(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string lower(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// The views point into text, which must outlive them. A final line feed adds no empty line:
// "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string_view> lines_of(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return lines;
}

enum class Kind { nothing, section, setting, damaged };

// One line as read where it stands.
struct Line {
    Kind kind = Kind::nothing;  // blank or a comment
    std::string name;           // the section's, or the key's
    bool value = false;         // a setting's
    SettingsDamage damage;      // the damage, its line left unset
};

Line damaged(SettingsFault fault, std::string name = {}, std::string value = {}, std::string section = {})
{
    // The line number stays 0 here, as only the parsing loop knows it.
    return {Kind::damaged, {}, false, {0, fault, std::move(name), std::move(value), std::move(section)}};
}

// The line alone, without what stands before it.
Line read_line(std::string_view raw)
{
    std::string_view line = trimmed(raw);
    if (line.empty() || line.front() == '#' || line.front() == ';')
        return {};
    if (line.front() == '[' && line.back() == ']' && line.size() >= 2) {
        // "[ A ]" and "[A]" name the same section, but "[a]" is another: names keep their case,
        // unlike keys and answers.
        std::string_view name = trimmed(line.substr(1, line.size() - 2));
        if (name.empty())
            return damaged(SettingsFault::unnamed_section);
        return {Kind::section, std::string(name), false, {}};
    }
    std::size_t equals = line.find('=');
    if (equals == std::string_view::npos)
        return damaged(SettingsFault::not_a_line);
    std::string key = lower(trimmed(line.substr(0, equals)));
    std::string_view value = trimmed(line.substr(equals + 1));
    // The fault carries the key as it was typed, not in lower case.
    if (key != reverse_key && key != rotate_key)
        return damaged(SettingsFault::unknown_key, std::string(trimmed(line.substr(0, equals))));
    std::string answer = lower(value);
    if (answer != "yes" && answer != "no")
        return damaged(SettingsFault::bad_value, key, std::string(value));
    return {Kind::setting, key, answer == "yes", {}};
}

// The walk through the lines: which section each line stands in, and what
// makes a line damaged there.
class Reading {
public:
    Line next(std::string_view raw)
    {
        Line line = read_line(raw);
        if (line.kind == Kind::section) {
            // The section before stays the current one: after [A], [B] and a second [A], a key
            // still belongs to B.
            if (!sections_.insert(line.name).second)
                return damaged(SettingsFault::repeated_section, line.name);
            section_ = line.name;
            // Each section may have both keys once, so the record starts again with it.
            keys_.clear();
        } else if (line.kind == Kind::setting) {
            if (!section_)
                return damaged(SettingsFault::outside_section, line.name);
            if (!keys_.insert(line.name).second)
                return damaged(SettingsFault::repeated_key, line.name, {}, *section_);
        }
        return line;
    }
    const std::optional<std::string>& section() const { return section_; }

private:
    std::set<std::string> sections_;
    std::optional<std::string> section_;
    std::set<std::string> keys_;
};

// Whatever is not reverse_key sets rotate_backs, which holds because read_line() lets only these
// two keys through.
void set_key(PaperPath& path, const std::string& key, bool value)
{
    (key == reverse_key ? path.reverse_backs : path.rotate_backs) = value;
}

std::string setting_line(std::string_view key, bool value)
{
    return std::string(key) + " = " + (value ? "yes" : "no");
}

}  // namespace

PaperPathSettings parse_paper_path_settings(std::string_view text)
{
    PaperPathSettings settings;
    Reading reading;
    int number = 0;
    for (std::string_view raw : lines_of(text)) {
        ++number;
        Line line = reading.next(raw);
        if (line.kind == Kind::damaged) {
            // Destinations read before the damage stay in the result beside it.
            settings.damage = line.damage;
            settings.damage.line = number;
            return settings;
        }
        // Naming the section is enough to make its entry, so one without keys gets the PaperPath
        // defaults.
        if (line.kind == Kind::section)
            settings.destinations[line.name];
        else if (line.kind == Kind::setting)
            set_key(settings.destinations[*reading.section()], line.name, line.value);
    }
    return settings;
}

std::string with_paper_path(std::string_view text, const std::string& destination, const PaperPath& path,
                            const SettingsWords& words)
{
    const std::string_view new_file_comment = words.new_file_comment;
    std::vector<std::string> out;
    Reading reading;
    // Stays empty until a good line of the destination's section is seen, which also tells whether
    // the section is there at all. An index, since out still grows.
    std::optional<std::size_t> keys_end;  // where a missing key of the section goes
    bool reverse_written = false, rotate_written = false;
    for (std::string_view raw : lines_of(text)) {
        Line line = reading.next(raw);
        // Asked after next(), so that the section's own heading already counts as inside it.
        const bool in_section = reading.section() == destination;
        if (line.kind == Kind::damaged) {
            out.push_back(std::string(words.damaged_mark) + std::string(raw));
            continue;
        }
        if (in_section && line.kind == Kind::setting) {
            const bool reverse = line.name == reverse_key;
            // Written afresh from path, whatever value, case or spacing the old line had.
            out.push_back(setting_line(line.name, reverse ? path.reverse_backs : path.rotate_backs));
            (reverse ? reverse_written : rotate_written) = true;
        } else {
            out.emplace_back(raw);
        }
        // Blank lines and comments do not move the place, so a missing key lands before the gap
        // that parts two sections: for "[A]", "reverse-backs = no", "", "[B]" it is 2, right after
        // the key.
        if (in_section && line.kind != Kind::nothing)
            keys_end = out.size();
    }
    if (!keys_end) {
        // The last character is cut off because the joining adds a line feed; the comment is
        // expected to end in one.
        if (out.empty() && !new_file_comment.empty())  // the comment's lines, joined below
            out.emplace_back(new_file_comment.substr(0, new_file_comment.size() - 1));
        if (!trimmed(out.back()).empty())
            out.emplace_back();
        out.push_back("[" + destination + "]");
        keys_end = out.size();
    }
    std::vector<std::string> missing;
    if (!reverse_written)
        missing.push_back(setting_line(reverse_key, path.reverse_backs));
    if (!rotate_written)
        missing.push_back(setting_line(rotate_key, path.rotate_backs));
    // Nothing is inserted when both keys were rewritten in place; a new section gets both,
    // reverse_key first.
    out.insert(out.begin() + static_cast<std::ptrdiff_t>(*keys_end), missing.begin(), missing.end());

    std::string written;
    // Every line gets a line feed, even a last one that had none in text.
    for (const std::string& line : out)
        written += line + "\n";
    return written;
}
