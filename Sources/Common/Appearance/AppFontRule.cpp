/*
 * Maps the first preferred language to a Language once and chooses between the bundled and the
 * system font. Calls without a language fetch it and pass on to the static overload, which makes
 * the choice.
 */
#include "Sources/Common/Appearance/AppFontRule.hpp"

#include "Sources/Catalogue/Assets/BundledFont.hpp"
#include "UtilsCore/Sources/SoftAssertion.hpp"
#include "platform/foundation/Locale.hpp"

using namespace platform;

AppFontRule::AppFontRule(PreferredLanguages preferredLanguages)
    : preferredLanguages_(std::move(preferredLanguages))
{
}

AppFontRule& AppFontRule::shared()
{
    static AppFontRule rule(&Locale::preferredLanguages);
    return rule;
}

Language AppFontRule::language()
{
    // Threads that arrive during the first mapping wait for it, so the optional is filled before
    // it is read. A later change of the preferred languages is not noticed.
    std::call_once(mapped_, [this] {
        const auto languages = preferredLanguages_ ? preferredLanguages_() : std::vector<std::string> { };
        language_ = Language(languages.empty() ? std::string("en") : languages.front());
    });
    return *language_;
}

UIFont AppFontRule::font(CGFloat size, UIFontWeight weight, std::source_location location)
{
    // The location is passed on explicitly; left to its default, a report would name this line and
    // not the caller.
    return font(language(), size, weight, location);
}

UIFont AppFontRule::font(Language language, CGFloat size, UIFontWeight weight, std::source_location location)
{
    if (usesBundledFont(language)) {
        if (weight == UIFontWeight::regular())
            return BundledFont::schoolbellRegular().font(size);
        softAssertionFailure("font weight is not provided", location);
    }
    return UIFont::systemFont(size, weight);
}

bool AppFontRule::usesBundledFont(Language language)
{
    switch (language.value()) {
    case Language::en:
    case Language::es:
    case Language::pt:
    case Language::de:
    case Language::fr:
    case Language::id:
    case Language::it:
        return true;
    // A language added to Language gets the system font until it is listed above.
    default:
        return false;
    }
}
