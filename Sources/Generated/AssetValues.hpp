#pragma once

// What the asset types hand out. These are stand-ins until the graphics layer offers
// its own image, colour and font types; each then becomes that type, and the loading
// step in ImageAsset, ColorAsset and BundledFont its one-line call.

#include <filesystem>
#include <string>

// A named image: the file it is decoded from.
struct AssetImage {
    std::string name;
    std::filesystem::path file;

    friend bool operator==(const AssetImage&, const AssetImage&) = default;
};

// A colour in device RGB, components from 0 to 1.
struct AssetColor {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;

    friend bool operator==(const AssetColor&, const AssetColor&) = default;
};

// A font by PostScript name at a point size.
struct AssetFont {
    std::string name;
    double pointSize = 0;

    friend bool operator==(const AssetFont&, const AssetFont&) = default;
};
