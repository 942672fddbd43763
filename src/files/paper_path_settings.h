// The settings file's text, read and written by pure functions: one
// section a destination, named as the print server names it, holding its
// paper path, in a form a person can read and edit:
//
//     # comment lines start with '#' or ';'
//     [oficina]
//     reverse-backs = yes
//     rotate-backs = no
//
// Keys may be left out (no), values are yes or no in any case, and spaces
// around the name, the key and the value do not count. A line that is none
// of these, a key outside a section, an unknown key, another value, a
// section or a key given twice, and an empty name are damage.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "paper/paper_path.h"

// What is wrong with a damaged line.
enum class SettingsFault {
    none,
    unnamed_section,   // "[]"
    not_a_line,        // not a section, a setting nor a comment
    unknown_key,       // name: the key as written
    bad_value,         // name: the key; value: as written
    repeated_section,  // name: the section's
    outside_section,   // name: the key, before any section
    repeated_key,      // name: the key; section: where it repeats
};

// The first damaged line: its number from 1 and what is wrong with it.
struct SettingsDamage {
    int line = 0;  // 0: no damage
    SettingsFault fault = SettingsFault::none;
    std::string name;
    std::string value;
    std::string section;
};

// The words a saved file holds besides its settings: the comment a new
// file starts with (its lines each ending in a line end) and what a
// damaged line is kept after, as a comment ("# ...: ").
struct SettingsWords {
    std::string_view new_file_comment;
    std::string_view damaged_mark;
};

struct PaperPathSettings {
    std::map<std::string, PaperPath> destinations;
    SettingsDamage damage;  // when set, destinations holds what came before it
};

PaperPathSettings parse_paper_path_settings(std::string_view text);

// The text with the destination's section saying path: its keys rewritten
// in place (a missing one added after the section's last key), or a new
// section at the end. Every other line stays as it was, comments included;
// a damaged line is kept as a comment after the words' mark, so the text
// parses again. An empty text starts with the words' comment, which tells
// what the file is.
std::string with_paper_path(std::string_view text, const std::string& destination, const PaperPath& path,
                            const SettingsWords& words);
