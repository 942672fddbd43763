// The environment of a program a test runs, and its language. Whatever the
// test's own environment says (a desktop's LANGUAGE=en, LC_ALL=en_US.UTF-8),
// the program gets the C.UTF-8 locale and no LANGUAGE, and bifola speaks
// its own Spanish, unless the test names a locale or a list of languages.
// Under C.UTF-8 glibc still reads LANGUAGE, so it is removed, not just left.
#pragma once

#include <map>
#include <string>
#include <vector>

struct RunLanguage {
    std::string locale = "C.UTF-8";  // LANG; every LC_* variable is removed
    std::string languages;           // LANGUAGE (e.g. "en" or "fr:en"); empty: unset
};

// The test's own environment (name to value) in the language given.
std::map<std::string, std::string> child_environment(const RunLanguage& language = {});
// "NAME=value" entries, for execve or posix_spawn.
std::vector<std::string> environment_entries(const std::map<std::string, std::string>& environment);

// Why a test that needs the locale cannot run ("" when it is installed):
//     if (auto why = missing_locale("es_ES.UTF-8"); !why.empty()) GTEST_SKIP() << why;
std::string missing_locale(const std::string& name);
