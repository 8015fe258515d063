#pragma once

#include "Sources/Common/Utils/Language.hpp"
#include "platform/graphics/UIFont.hpp"

#include <functional>
#include <mutex>
#include <optional>
#include <source_location>
#include <string>
#include <vector>

// The game's font rule: the handwriting font at regular weight for the languages it
// serves (en, es, pt, de, fr, id, it), the system font otherwise. The player's language
// is the first preferred language ("en" when there is none), mapped to a Language once
// for the rule's lifetime, so a language the game does not know is reported once, not
// once for every label made. The shared rule lives for the process; tests make their own
// over a list of languages. Mapping is safe from any thread; fonts are made on the main
// thread like all text.
class AppFontRule {
public:
    using PreferredLanguages = std::function<std::vector<std::string>()>;

    // --- creation
    explicit AppFontRule(PreferredLanguages preferredLanguages);
    // The rule over the platform's preferred languages.
    static AppFontRule& shared();

    // --- the rule
    // The player's language, mapped on first use.
    Language language();
    // The font of the player's language at the size and weight. A weight other than
    // regular in a language of the handwriting font is reported ("font weight is not
    // provided") and gets the system font.
    platform::UIFont font(platform::CGFloat size, platform::UIFontWeight weight,
        std::source_location location = std::source_location::current());
    // The same for a given language.
    static platform::UIFont font(Language language, platform::CGFloat size, platform::UIFontWeight weight,
        std::source_location location = std::source_location::current());
    // Whether the handwriting font serves the language.
    static bool usesBundledFont(Language language);

private:
    PreferredLanguages preferredLanguages_;
    std::once_flag mapped_;
    std::optional<Language> language_;
};
