/*
 * Reads a named colour from the JSON colours file and keeps it in the instance, so later reads of
 * the same ColorAsset do not open the file again.
 */
#include "Sources/Catalogue/Assets/ColorAsset.hpp"

#include "UtilsCore/Sources/Extensions/Foundation/Optional+Extensions.hpp"
#include "UtilsCore/Sources/Extensions/UIKit/UIColor+Extensions.hpp"

#include <fstream>
#include <nlohmann/json.hpp>

ColorAsset::ColorAsset(std::string name, const AssetBundle& bundle)
    : name_(std::move(name))
    , bundle_(bundle)
{
}

ColorAsset& ColorAsset::isabelline()
{
    // Allocated and never deleted, so the reference stays valid even while static objects are
    // destroyed at exit.
    static ColorAsset* const constant = new ColorAsset("isabelline");
    return *constant;
}

const platform::UIColor& ColorAsset::color()
{
    if (!color_) {
        color_ = load(bundle_.colorsFile(), name_);
        if (!color_)
            fatalError("Unable to load color asset named " + name_ + ".");
    }
    return *color_;
}

std::optional<platform::UIColor> ColorAsset::load(const std::filesystem::path& colorsFile, const std::string& name)
{
    std::ifstream stream(colorsFile);
    if (!stream)
        return std::nullopt;
    const auto colors = nlohmann::json::parse(stream, nullptr, /*allow_exceptions=*/false);
    // With exceptions off, a parse failure yields a discarded value, which is no object. The name
    // is checked before colors[name] because reading an absent key of a const object is undefined.
    if (!colors.is_object() || !colors.contains(name) || !colors[name].is_string())
        return std::nullopt;
    return colorFromHex(colors[name].get<std::string>());
}
