#pragma once

// A named colour of the application's resources (colors.json). The colour is loaded on
// its first read and kept by the instance; a missing one stops the program. The
// constants are made once on first use and live for the process. The lazily loaded
// colour is not guarded: read it on the main thread.

#include "Sources/Catalogue/Assets/AssetBundle.hpp"
#include "platform/graphics/UIColor.hpp"

#include <optional>
#include <string>

class ColorAsset {
public:
    // ----- creation
    explicit ColorAsset(std::string name, const AssetBundle& bundle = AssetBundle::shared());
    ColorAsset(const ColorAsset&) = delete;
    ColorAsset& operator=(const ColorAsset&) = delete;

    // ----- constants
    static ColorAsset& isabelline();

    // ----- value
    const std::string& name() const { return name_; }
    // The kept colour, loaded on the first read; stops with
    // "Unable to load color asset named <name>." when the resources lack it.
    const platform::UIColor& color();

    // The named colour in a colours file, or nothing when the file cannot be read or
    // parsed, lacks the name, or holds no "#RRGGBB" or "#RRGGBBAA" text for it (a text
    // of another length is also reported as a soft assertion).
    static std::optional<platform::UIColor> load(const std::filesystem::path& colorsFile, const std::string& name);

private:
    std::string name_;
    const AssetBundle& bundle_;
    std::optional<platform::UIColor> color_;
};
