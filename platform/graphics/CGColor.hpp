#pragma once

#include "platform/graphics/CGFloat.hpp"

#include <array>
#include <cstddef>

namespace platform {

enum class CGColorSpaceModel { monochrome, rgb };

// A device colour space: device grey (one component) or device RGB (three). A plain
// value; "a new one on every read" costs nothing.
struct CGColorSpace {
    CGColorSpaceModel model = CGColorSpaceModel::rgb;

    static constexpr CGColorSpace deviceRGB() { return {CGColorSpaceModel::rgb}; }
    static constexpr CGColorSpace deviceGray() { return {CGColorSpaceModel::monochrome}; }
    constexpr std::size_t numberOfComponents() const { return model == CGColorSpaceModel::rgb ? 3 : 1; }

    friend constexpr bool operator==(const CGColorSpace&, const CGColorSpace&) = default;
};

// A colour in a device colour space with an alpha, components not premultiplied.
// Components are kept as given, so extended-range values outside 0...1 survive; drawing
// clamps them. `components()` holds grey and alpha for a grey colour, red, green, blue and
// alpha for an RGB one (unused slots are 0).
class CGColor {
public:
    constexpr CGColor() = default;
    static constexpr CGColor rgb(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha = 1)
    {
        return CGColor(CGColorSpace::deviceRGB(), {red, green, blue, alpha});
    }
    static constexpr CGColor gray(CGFloat gray, CGFloat alpha = 1)
    {
        return CGColor(CGColorSpace::deviceGray(), {gray, alpha, 0, 0});
    }

    constexpr CGColorSpace colorSpace() const { return space_; }
    constexpr std::size_t numberOfComponents() const { return space_.numberOfComponents() + 1; }
    constexpr const std::array<CGFloat, 4>& components() const { return components_; }
    constexpr CGFloat alpha() const { return components_[space_.numberOfComponents()]; }

    // Red, green, blue and alpha; a grey colour gives its grey three times.
    constexpr std::array<CGFloat, 4> rgba() const
    {
        if (space_.model == CGColorSpaceModel::monochrome)
            return {components_[0], components_[0], components_[0], components_[1]};
        return components_;
    }
    // The grey that an RGB colour turns into in a grey bitmap (luma weights 0.299, 0.587,
    // 0.114); a grey colour gives its own grey.
    constexpr CGFloat grayLevel() const
    {
        if (space_.model == CGColorSpaceModel::monochrome)
            return components_[0];
        return 0.299 * components_[0] + 0.587 * components_[1] + 0.114 * components_[2];
    }

    [[nodiscard]] constexpr CGColor withAlpha(CGFloat alpha) const
    {
        CGColor copy = *this;
        copy.components_[space_.numberOfComponents()] = alpha;
        return copy;
    }

    friend constexpr bool operator==(const CGColor&, const CGColor&) = default;

private:
    constexpr CGColor(CGColorSpace space, std::array<CGFloat, 4> components)
        : space_(space)
        , components_(components)
    {
    }

    CGColorSpace space_ = CGColorSpace::deviceGray();
    std::array<CGFloat, 4> components_ {0, 0, 0, 0};
};

} // namespace platform
