#include "Sources/Catalogue/Assets/DataAsset.hpp"

#include "UtilsCore/Sources/Extensions/Foundation/Optional+Extensions.hpp"

#include <fstream>
#include <iterator>

platform::Data DataAsset::data(const AssetBundle& bundle) const
{
    auto data = dataIfPresent(bundle);
    if (!data)
        fatalError("Unable to load data asset named " + name + ".");
    return std::move(*data);
}

std::optional<platform::Data> DataAsset::dataIfPresent(const AssetBundle& bundle) const
{
    auto file = bundle.dataFile(name);
    std::ifstream stream;
    if (file)
        stream.open(*file, std::ios::binary);
    if (!stream.is_open() || !stream)
        return std::nullopt;
    platform::Data data { std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>() };
    if (stream.bad())
        return std::nullopt;
    return data;
}
