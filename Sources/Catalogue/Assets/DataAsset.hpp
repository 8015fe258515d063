#pragma once

// A named data item of the application's resources (data/<name>.<extension>), such as
// a sound file. Read at every request, not cached; a missing item stops the program.
// Equal and hashed by name, so it can sit inside hashable values.

#include "Sources/Catalogue/Assets/AssetBundle.hpp"
#include "platform/foundation/Data.hpp"

#include <functional>
#include <optional>
#include <string>

struct DataAsset {
    std::string name;

    // The item's bytes; stops with "Unable to load data asset named <name>." when missing.
    platform::Data data(const AssetBundle& bundle = AssetBundle::shared()) const;
    // The item's bytes, or none when it is missing or cannot be read.
    std::optional<platform::Data> dataIfPresent(const AssetBundle& bundle = AssetBundle::shared()) const;

    friend bool operator==(const DataAsset&, const DataAsset&) = default;
};

template <>
struct std::hash<DataAsset> {
    std::size_t operator()(const DataAsset& asset) const noexcept { return std::hash<std::string>()(asset.name); }
};
