#include "Sources/Generated/ColorAsset.hpp"

#include "UtilsCore/Sources/Extensions/Foundation/Data+Extensions.hpp"
#include "UtilsCore/Sources/Extensions/Foundation/Optional+Extensions.hpp"

#include <fstream>
#include <nlohmann/json.hpp>

ColorAsset::ColorAsset(std::string name, const AssetBundle& bundle)
    : name_(std::move(name))
    , bundle_(bundle)
{
}

ColorAsset& ColorAsset::isabelline()
{
    static ColorAsset* const constant = new ColorAsset("isabelline");
    return *constant;
}

const AssetColor& ColorAsset::color()
{
    if (!color_) {
        color_ = load(bundle_.colorsFile(), name_);
        if (!color_)
            fatalError("Unable to load color asset named " + name_ + ".");
    }
    return *color_;
}

std::optional<AssetColor> ColorAsset::load(const std::filesystem::path& colorsFile, const std::string& name)
{
    std::ifstream stream(colorsFile);
    if (!stream)
        return std::nullopt;
    const auto colors = nlohmann::json::parse(stream, nullptr, /*allow_exceptions=*/false);
    if (!colors.is_object() || !colors.contains(name) || !colors[name].is_string())
        return std::nullopt;
    const auto text = colors[name].get<std::string>();
    if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9))
        return std::nullopt;
    const auto bytes = dataFromHex(std::string_view(text).substr(1));
    if (!bytes)
        return std::nullopt;
    auto component = [&](std::size_t index) { return (*bytes)[index] / 255.0; };
    return AssetColor { component(0), component(1), component(2), bytes->size() == 4 ? component(3) : 1.0 };
}
