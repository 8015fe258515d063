#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The user's language preferences, read from the process environment on each call, in
// the order the C library uses: $LANGUAGE (a colon-separated list), else the first of
// $LC_ALL, $LC_MESSAGES, $LANG that is set and not empty. Each entry is turned into a
// language tag: the codeset and modifier go, "_" becomes "-" ("pt_BR.UTF-8" is "pt-BR",
// "de_DE@euro" is "de-DE"); "C" and "POSIX" mean no preference and are left out, and
// repeats are dropped. An empty list means the user prefers nothing in particular.
class Locale {
public:
    Locale() = delete;

    static std::vector<std::string> preferredLanguages();
    // One locale name as a tag; empty for "C", "POSIX" and empty names.
    static std::string languageTag(std::string_view localeName);
};

} // namespace platform
