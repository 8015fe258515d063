#pragma once

// A font file carried with the application's resources and registered with the system
// on first need. The one value is schoolbellRegular, the handwriting font; each user
// builds it where it needs it. Main thread, like all text drawing.

#include "Sources/Catalogue/Assets/AssetBundle.hpp"
#include "platform/graphics/UIFont.hpp"
#include "Sources/Catalogue/Assets/FontSystem.hpp"

#include <optional>
#include <string>

struct BundledFont {
    std::string name;   // the PostScript name the font is made by
    std::string family; // the family the system lists it under
    std::string path;   // the file name in the resources, extension included

    static BundledFont schoolbellRegular() { return { "Schoolbell-Regular", "Schoolbell", "Schoolbell-Regular.ttf" }; }

    // The font at the size. Registers the file first when the system does not list the
    // font yet; stops with "Unable to initialize font '<name>' (<family>)" when the font
    // cannot be made even so (the start-up check has made sure that it can).
    platform::UIFont font(platform::CGFloat pointSize, FontSystem& system = *FontSystem::shared(),
        const AssetBundle& bundle = AssetBundle::shared()) const;
    // The font at the size as font() makes it, or nothing when it cannot be made.
    std::optional<platform::UIFont> availableFont(platform::CGFloat pointSize,
        FontSystem& system = *FontSystem::shared(), const AssetBundle& bundle = AssetBundle::shared()) const;

    // Registers the font file with the system for this process. A resource folder
    // without the file registers nothing, and the font lookup then stops.
    void register_(FontSystem& system = *FontSystem::shared(), const AssetBundle& bundle = AssetBundle::shared()) const;

    friend bool operator==(const BundledFont&, const BundledFont&) = default;
};
