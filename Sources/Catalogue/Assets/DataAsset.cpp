/*
 * Finds a data file by name in the bundle and reads it; dataIfPresent() does the work, and data()
 * stops the program on its empty result.
 */
#include "Sources/Catalogue/Assets/DataAsset.hpp"

#include "UtilsCore/Sources/Extensions/Foundation/Optional+Extensions.hpp"
#include "platform/foundation/FileIO.hpp"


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
    if (!file)
        return std::nullopt;
    // A file can be found and still fail to read; that failure becomes the same empty answer as a
    // missing one.
    try {
        return platform::readFile(*file);
    } catch (const platform::Error&) {
        return std::nullopt;
    }
}
