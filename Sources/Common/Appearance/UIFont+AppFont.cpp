/*
 * Supplies the screens' fonts: one function forwards to the shared rule, the other looks for a
 * rounded face and returns the font it was given when a step of the search fails.
 */
#include "Sources/Common/Appearance/UIFont+AppFont.hpp"

#include "Sources/Common/Appearance/AppFontRule.hpp"

#include <optional>
#include <string>

using namespace platform;

UIFont appFont(CGFloat size, UIFontWeight weight, std::source_location location)
{
    return AppFontRule::shared().font(size, weight, location);
}

namespace {

// The first installed family whose name ends in "Rounded", looked up once.
const std::optional<std::string>& roundedFamily()
{
    // An empty result is kept as well, so a family installed later is not picked up.
    static const std::optional<std::string> family = []() -> std::optional<std::string> {
        static const std::string suffix = "Rounded";
        for (const auto& name : UIFont::familyNames()) {
            // The size is tested first because the subtraction would wrap for a name shorter than
            // the suffix.
            if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
                return name;
        }
        return std::nullopt;
    }();
    return family;
}

} // namespace

UIFont rounded(const UIFont& font)
{
    const auto& family = roundedFamily();
    if (!family)
        return font;
    const auto faces = UIFont::fontNames(*family);
    if (faces.empty())
        return font;
    if (auto face = UIFont::named(faces.front(), font.pointSize()))
        return *face;
    return font;
}
