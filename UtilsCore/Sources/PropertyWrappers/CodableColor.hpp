#pragma once

#include "UtilsCore/Sources/Extensions/Foundation/Hasher.hpp"
#include "platform/graphics/UIColor.hpp"

#include <cstddef>
#include <functional>
#include <nlohmann/json.hpp>

// A colour that can be encoded and decoded. It is coded as our own small archive of the
// colour's space and components (see CodableColor.cpp), carried in JSON as an array that
// holds the archive as one base64 text. Decoding anything else throws: JSON of another
// shape, text that is not base64, bytes that are not such an archive, or components that
// make no colour. Equal and hashed by the colour. A plain value; any thread.
struct CodableColor {
    platform::UIColor wrappedValue;

    friend bool operator==(const CodableColor&, const CodableColor&) = default;
};

template <>
struct std::hash<CodableColor> {
    std::size_t operator()(const CodableColor& color) const noexcept
    {
        Hasher hasher;
        const auto& cg = color.wrappedValue.cgColor();
        hasher.combine(static_cast<int>(cg.colorSpace().model));
        for (const double component : cg.components())
            hasher.combine(component);
        return hasher.finalize();
    }
};

template <>
struct nlohmann::adl_serializer<CodableColor> {
    static CodableColor from_json(const nlohmann::json& json);
    static void to_json(nlohmann::json& json, const CodableColor& color);
};
