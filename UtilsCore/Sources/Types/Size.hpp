#pragma once

// A width and a height of any Measurable number type. The game uses integer sizes for
// the pixel size of the classifiers' images.

#include "UtilsCore/Sources/Extensions/Foundation/Hasher.hpp"
#include "platform/graphics/CGSize.hpp"

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

// A number type that converts to and from CGFloat. Conversions to an integer truncate
// toward zero and saturate at the type's limits (NaN becomes 0) instead of overflowing.
template <class T>
struct MeasurableTraits;

template <>
struct MeasurableTraits<std::int64_t> {
    static platform::CGFloat cgFloat(std::int64_t value) { return static_cast<platform::CGFloat>(value); }
    static std::int64_t fromCGFloat(platform::CGFloat value)
    {
        if (std::isnan(value))
            return 0;
        // 2^63 is exactly representable; anything at or past it saturates.
        constexpr platform::CGFloat limit = 9223372036854775808.0;
        if (value >= limit)
            return std::numeric_limits<std::int64_t>::max();
        if (value < -limit)
            return std::numeric_limits<std::int64_t>::min();
        return static_cast<std::int64_t>(value);
    }
};

template <>
struct MeasurableTraits<double> {
    static platform::CGFloat cgFloat(double value) { return value; }
    static double fromCGFloat(platform::CGFloat value) { return value; }
};

template <>
struct MeasurableTraits<float> {
    static platform::CGFloat cgFloat(float value) { return static_cast<platform::CGFloat>(value); }
    static float fromCGFloat(platform::CGFloat value) { return static_cast<float>(value); }
};

template <class T>
concept Measurable = requires(T value, platform::CGFloat number) {
    { MeasurableTraits<T>::cgFloat(value) } -> std::same_as<platform::CGFloat>;
    { MeasurableTraits<T>::fromCGFloat(number) } -> std::same_as<T>;
} && std::totally_ordered<T>;

// The product of two measurable values, computed in CGFloat and converted back.
template <Measurable T>
T measurableProduct(T a, T b)
{
    return MeasurableTraits<T>::fromCGFloat(MeasurableTraits<T>::cgFloat(a) * MeasurableTraits<T>::cgFloat(b));
}

template <Measurable T>
struct Size {
    T width {};
    T height {};

    constexpr Size() = default;
    // Negative sides become zero.
    Size(T width, T height)
        : width(std::max(zeroValue(), width))
        , height(std::max(zeroValue(), height))
    {
    }

    // Each side converted as it comes: unlike the two-value constructor, negative sides
    // stay negative.
    static Size fromCGSize(platform::CGSize size)
    {
        Size result;
        result.width = MeasurableTraits<T>::fromCGFloat(size.width);
        result.height = MeasurableTraits<T>::fromCGFloat(size.height);
        return result;
    }

    static Size zero() { return fromCGSize(platform::CGSize::zero()); }

    platform::CGSize cgSize() const
    {
        return { MeasurableTraits<T>::cgFloat(width), MeasurableTraits<T>::cgFloat(height) };
    }

    // Both sides scaled in CGFloat, converted back, and limited to zero like the constructor.
    friend Size operator*(const Size& size, T scalar)
    {
        const platform::CGFloat factor = MeasurableTraits<T>::cgFloat(scalar);
        return Size(MeasurableTraits<T>::fromCGFloat(MeasurableTraits<T>::cgFloat(size.width) * factor),
            MeasurableTraits<T>::fromCGFloat(MeasurableTraits<T>::cgFloat(size.height) * factor));
    }

    friend bool operator==(const Size&, const Size&) = default;

private:
    static T zeroValue() { return MeasurableTraits<T>::fromCGFloat(0); }
};

template <Measurable T>
void to_json(nlohmann::json& json, const Size<T>& size)
{
    json = { { "width", size.width }, { "height", size.height } };
}

// Taken as stored: a decoded size may have negative sides.
template <Measurable T>
void from_json(const nlohmann::json& json, Size<T>& size)
{
    json.at("width").get_to(size.width);
    json.at("height").get_to(size.height);
}

template <Measurable T>
struct std::hash<Size<T>> {
    std::size_t operator()(const Size<T>& size) const
    {
        Hasher hasher;
        hasher.combine(size.width);
        hasher.combine(size.height);
        return hasher.finalize();
    }
};
