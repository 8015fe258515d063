#pragma once

// The 14 interface languages, identified by their codes. Used only to decide where the
// game's handwriting font serves; the localisation of the texts is chosen elsewhere
// (the string catalogue). A plain value; any thread.

#include <array>
#include <cstdint>
#include <string_view>

class Language {
public:
    // The cases in their fixed order; the first, en, is the fallback.
    enum Case : std::uint8_t { en, es, pt, ru, de, fr, id, it, ja, ko, th, tr, vi, zh };

    static constexpr std::array<Case, 14> allCases { en, es, pt, ru, de, fr, id, it, ja, ko, th, tr, vi, zh };

    // ----- creation
    constexpr Language(Case value) : value_(value) {}

    // The language of a code such as "pt-BR" or "zh-Hans": the part before the first
    // "-" compared exactly with the 14 codes. Never fails: a code that names no
    // language yields en after a soft assertion "code <part> is not provided".
    explicit Language(std::string_view code);

    // ----- value
    constexpr Case value() const { return value_; }
    // The code: "en", "es", ...
    std::string_view rawValue() const;

    friend constexpr bool operator==(Language, Language) = default;

private:
    Case value_;
};
