#pragma once

// Conversions and measurements on colours: hexadecimal and decimal text, component tuples,
// luminance, blending, similarity and solid images. Pure functions on the caller's thread.
// Components are read as they are (extended-range values outside 0...1 included); nothing
// here clamps.

#include "platform/graphics/UIColor.hpp"
#include "platform/graphics/UIImage.hpp"
#include "platform/ui/app/UIScreen.hpp"

#include <cstdint>
#include <optional>
#include <source_location>
#include <string>

struct RGBAComponents {
    platform::CGFloat red = 0, green = 0, blue = 0, alpha = 0;
    friend constexpr bool operator==(const RGBAComponents&, const RGBAComponents&) = default;
};

struct HSBAComponents {
    platform::CGFloat hue = 0, saturation = 0, brightness = 0, alpha = 0;
    friend constexpr bool operator==(const HSBAComponents&, const HSBAComponents&) = default;
};

// The corners of a rectangle to round, as a set of flags.
struct UIRectCorner {
    static constexpr std::uint32_t topLeft = 1 << 0;
    static constexpr std::uint32_t topRight = 1 << 1;
    static constexpr std::uint32_t bottomLeft = 1 << 2;
    static constexpr std::uint32_t bottomRight = 1 << 3;
    static constexpr std::uint32_t allCorners = topLeft | topRight | bottomLeft | bottomRight;
};

// Six (RGB) or eight (RGBA) hexadecimal digits, with white space around and one leading
// "#" allowed. The digits are read up to the first character that is none, but only the
// length decides the layout. Any other length is reported ("incorrect hex format") and
// gives none.
std::optional<platform::UIColor> colorFromHex(const std::string& text,
    std::source_location location = std::source_location::current());
// RRGGBB when alpha is 1 or more, else RRGGBBAA; components × 255 truncated, upper case.
std::string hexString(const platform::UIColor& color);

// Three or four decimal numbers in 0...1 separated by the separator (spaces and tabs around
// each allowed); anything else gives none, silently.
std::optional<platform::UIColor> colorFromRGBAString(const std::string& text, const std::string& separator = " ");
// The four components as shortest round-trip decimals, always with a fraction ("1.0 0.5 0.0 1.0").
std::string rgbaString(const platform::UIColor& color);

RGBAComponents rgba(const platform::UIColor& color);
HSBAComponents hsba(const platform::UIColor& color);
// (299 red + 587 green + 114 blue) / 1000.
platform::CGFloat luminance(const platform::UIColor& color);
bool isLight(const platform::UIColor& color);
// Per component, alpha included: color × ratio + other × (1 − ratio); the ratio is not clamped.
platform::UIColor blended(const platform::UIColor& color, const platform::UIColor& other, platform::CGFloat ratio);
platform::UIColor blendedWithWhite(const platform::UIColor& color, platform::CGFloat ratio);
platform::UIColor blendedWithBlack(const platform::UIColor& color, platform::CGFloat ratio);
// Whether the distance of the two (r, g, b, a) tuples is below twice the tolerance; false
// without another colour.
bool isSimilar(const platform::UIColor& color, const std::optional<platform::UIColor>& other, platform::CGFloat tolerance);

// An image of the size (points, at the main screen's scale unless given) filled with the colour inside a
// rectangle whose given corners are rounded with the radii; transparent outside. A size
// that cannot make an image gives the empty image.
platform::UIImage makeImage(const platform::UIColor& color, platform::CGSize size, std::uint32_t corners,
    platform::CGSize cornerRadii, platform::CGFloat screenScale = platform::UIScreen::main().scale());
platform::UIImage makeImage(const platform::UIColor& color, platform::CGSize size, platform::CGFloat cornerRadius,
    platform::CGFloat screenScale = platform::UIScreen::main().scale());
// A one-point solid image.
platform::UIImage makeImage(const platform::UIColor& color, platform::CGFloat screenScale = platform::UIScreen::main().scale());
