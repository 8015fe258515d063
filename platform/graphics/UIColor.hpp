#pragma once

#include "platform/graphics/CGColor.hpp"

namespace platform {

// The interface kit's colour: a CGColor with the platform's component accessors. A plain
// value; two colours are equal when their colour spaces and components are.
class UIColor {
public:
    // --- creation
    constexpr UIColor() = default;
    constexpr UIColor(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha)
        : color_(CGColor::rgb(red, green, blue, alpha))
    {
    }
    constexpr UIColor(CGFloat white, CGFloat alpha)
        : color_(CGColor::gray(white, alpha))
    {
    }
    constexpr explicit UIColor(const CGColor& color)
        : color_(color)
    {
    }

    static constexpr UIColor black() { return UIColor(0.0, 1.0); }
    static constexpr UIColor white() { return UIColor(1.0, 1.0); }
    static constexpr UIColor clear() { return UIColor(0.0, 0.0); }
    static constexpr UIColor darkGray() { return UIColor(1.0 / 3.0, 1.0); }
    static constexpr UIColor gray() { return UIColor(0.5, 1.0); }
    static constexpr UIColor lightGray() { return UIColor(2.0 / 3.0, 1.0); }
    static constexpr UIColor red() { return UIColor(1.0, 0.0, 0.0, 1.0); }
    static constexpr UIColor green() { return UIColor(0.0, 1.0, 0.0, 1.0); }
    static constexpr UIColor blue() { return UIColor(0.0, 0.0, 1.0, 1.0); }

    constexpr const CGColor& cgColor() const { return color_; }

    // --- components
    // Red, green, blue and alpha; grey colours convert. Returns whether the colour could be
    // converted (always, for the device spaces).
    bool getRed(CGFloat& red, CGFloat& green, CGFloat& blue, CGFloat& alpha) const;
    // Hue (0...1, a fraction of the full turn), saturation, brightness and alpha.
    bool getHue(CGFloat& hue, CGFloat& saturation, CGFloat& brightness, CGFloat& alpha) const;
    bool getWhite(CGFloat& white, CGFloat& alpha) const;

    [[nodiscard]] constexpr UIColor withAlphaComponent(CGFloat alpha) const { return UIColor(color_.withAlpha(alpha)); }

    friend constexpr bool operator==(const UIColor&, const UIColor&) = default;

private:
    CGColor color_ = CGColor::gray(0, 0);
};

} // namespace platform
