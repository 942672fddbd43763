/*
 * Copies the process's environment with the language variables replaced, turns such a map into
 * NAME=value strings, and tests whether a locale is installed.
 */
#include "support/child_environment.h"

#include <locale.h>

#include <string_view>

extern char** environ;

std::map<std::string, std::string> child_environment(const RunLanguage& language)
{
    std::map<std::string, std::string> values;
    for (char** entry = environ; entry && *entry; ++entry) {
        const std::string_view text(*entry);
        const auto equals = text.find('=');
        if (equals == std::string_view::npos)
            continue;
        const std::string name(text.substr(0, equals));
        // LC_ALL and the other LC_ variables take precedence over LANG, so one left in would
        // defeat the locale set below.
        if (!name.starts_with("LC_") && name != "LANGUAGE")
            values[name] = text.substr(equals + 1);
    }
    values["LANG"] = language.locale;
    if (!language.languages.empty())
        values["LANGUAGE"] = language.languages;
    return values;
}

std::vector<std::string> environment_entries(const std::map<std::string, std::string>& environment)
{
    std::vector<std::string> result;
    for (const auto& [name, value] : environment)
        result.push_back(name + "=" + value);
    return result;
}

std::string missing_locale(const std::string& name)
{
    // Building the locale is the test: newlocale returns null for one that cannot be loaded, and
    // the process's own locale stays as it was.
    locale_t locale = ::newlocale(LC_ALL_MASK, name.c_str(), nullptr);
    if (locale == nullptr)
        return "the locale " + name + " is not installed (scripts/install-deps.sh generates it)";
    ::freelocale(locale);
    return "";
}
