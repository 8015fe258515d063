/*
 * Takes each request along one path: ask the system's list, register the file if the name is
 * absent, then make the font; only font() turns an empty result into a stop.
 */
#include "Sources/Catalogue/Assets/BundledFont.hpp"

#include "UtilsCore/Sources/Extensions/Foundation/Optional+Extensions.hpp"

#include <algorithm>

platform::UIFont BundledFont::font(platform::CGFloat pointSize, FontSystem& system, const AssetBundle& bundle) const
{
    auto made = availableFont(pointSize, system, bundle);
    if (!made)
        fatalError("Unable to initialize font '" + name + "' (" + family + ")");
    return *made;
}

std::optional<platform::UIFont> BundledFont::availableFont(platform::CGFloat pointSize, FontSystem& system,
    const AssetBundle& bundle) const
{
    const auto listed = system.fontNames(family);
    if (std::find(listed.begin(), listed.end(), name) == listed.end())
        register_(system, bundle);
    // Registration returns no outcome, so this lookup tells whether it worked: a missing or
    // unusable file ends here as an empty result.
    return system.font(name, pointSize);
}

void BundledFont::register_(FontSystem& system, const AssetBundle& bundle) const
{
    if (auto file = bundle.resourceFile(path))
        system.registerFonts(*file);
}
