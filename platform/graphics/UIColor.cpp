#include "platform/graphics/UIColor.hpp"

#include <algorithm>

namespace platform {

bool UIColor::getRed(CGFloat& red, CGFloat& green, CGFloat& blue, CGFloat& alpha) const
{
    auto rgba = color_.rgba();
    red = rgba[0];
    green = rgba[1];
    blue = rgba[2];
    alpha = rgba[3];
    return true;
}

bool UIColor::getHue(CGFloat& hue, CGFloat& saturation, CGFloat& brightness, CGFloat& alpha) const
{
    auto [r, g, b, a] = color_.rgba();
    CGFloat maximum = std::max({r, g, b});
    CGFloat minimum = std::min({r, g, b});
    CGFloat delta = maximum - minimum;
    brightness = maximum;
    saturation = maximum == 0 ? 0 : delta / maximum;
    hue = 0;
    if (delta != 0) {
        if (maximum == r)
            hue = (g - b) / delta;
        else if (maximum == g)
            hue = 2 + (b - r) / delta;
        else
            hue = 4 + (r - g) / delta;
        hue /= 6;
        if (hue < 0)
            hue += 1;
    }
    alpha = a;
    return true;
}

bool UIColor::getWhite(CGFloat& white, CGFloat& alpha) const
{
    white = color_.grayLevel();
    alpha = color_.alpha();
    return true;
}

} // namespace platform
