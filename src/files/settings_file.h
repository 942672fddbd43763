// The user's settings file, where the program remembers what it has found
// out between runs: $XDG_CONFIG_HOME/bifola/settings, else
// $HOME/.config/bifola/settings. Read whole; written under a temporary name
// beside it and renamed once complete, its folders made first as needed.
#pragma once

#include <string>
#include <string_view>

// The path, from the environment as it is now. A relative XDG_CONFIG_HOME
// counts as unset; empty when neither it nor HOME gives an absolute folder.
std::string settings_file_path();

struct SettingsText {
    bool found = false;  // false, with error 0: there is no such file
    int error = 0;       // the errno of a file that is there and cannot be read
    std::string text;
};
SettingsText read_settings_file(const std::string& path);

// Makes the missing folders (for the user alone) and replaces the file with
// text: 0, else the errno of what failed. An older file keeps its
// permissions; on a failure it stays as it was.
int write_settings_file(const std::string& path, std::string_view text);
