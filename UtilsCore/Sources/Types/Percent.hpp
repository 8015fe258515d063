#pragma once

#include "UtilsCore/Sources/Extensions/Foundation/Numeric+Extensions.hpp"
#include "platform/graphics/CGFloat.hpp"

#include <concepts>
#include <functional>

// A fraction held within 0...1: every way of making one clamps (NaN stays NaN).
class Percent {
public:
    constexpr Percent() = default;
    template <class Number>
        requires std::integral<Number> || std::floating_point<Number>
    Percent(Number value) // NOLINT(google-explicit-constructor): written like a literal
        : value_(clamped(static_cast<platform::CGFloat>(value), platform::CGFloat(0), platform::CGFloat(1)))
    {
    }

    platform::CGFloat value() const { return value_; }
    [[nodiscard]] Percent inverted() const { return Percent(1 - value_); }

    // A shared, settable value that starts as 0.
    static Percent& zero()
    {
        static Percent shared(0);
        return shared;
    }

    friend bool operator==(const Percent&, const Percent&) = default;

private:
    platform::CGFloat value_ = 0;
};

template <>
struct std::hash<Percent> {
    std::size_t operator()(const Percent& percent) const { return std::hash<double> {}(percent.value()); }
};
