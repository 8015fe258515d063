#include "Sources/Common/Model/Riddle/DoodleBox.hpp"

#include "UtilsCore/Sources/SoftAssertion.hpp"

#include <cmath>
#include <limits>

namespace {

// Far enough beyond the frame that an infinite bound covers it, near enough that products
// with any frame size stay finite.
constexpr platform::CGFloat infinityStandIn = 1000;

platform::CGFloat madeFinite(platform::CGFloat bound)
{
    if (std::isnan(bound)) {
        softAssertionFailure("nan doodle box value");
        return 0;
    }
    if (std::isinf(bound))
        return bound > 0 ? infinityStandIn : -infinityStandIn;
    return bound;
}

platform::CGFloat nonNegative(platform::CGFloat length) { return length >= 0 ? length : 0; }

} // namespace

const DoodleBox::Range& DoodleBox::Range::unbounded()
{
    static const Range range { -std::numeric_limits<platform::CGFloat>::infinity(),
        std::numeric_limits<platform::CGFloat>::infinity() };
    return range;
}

const DoodleBox& DoodleBox::unbounded()
{
    static const DoodleBox box { Range::unbounded(), Range::unbounded() };
    return box;
}

platform::CGRect DoodleBox::rect(const platform::CGRect& frame) const
{
    // The order of the reports follows the order of the bounds: x lower, y lower, x upper, y upper.
    const platform::CGFloat xLower = madeFinite(x.lowerBound);
    const platform::CGFloat yLower = madeFinite(y.lowerBound);
    const platform::CGFloat xUpper = madeFinite(x.upperBound);
    const platform::CGFloat yUpper = madeFinite(y.upperBound);

    const platform::CGFloat left = frame.minX() + frame.width() * xLower;
    const platform::CGFloat top = frame.minY() + frame.height() * yLower;
    const platform::CGFloat right = frame.minX() + frame.width() * xUpper;
    const platform::CGFloat bottom = frame.minY() + frame.height() * yUpper;
    return platform::CGRect::fromXYWH(left, top, nonNegative(right - left), nonNegative(bottom - top));
}
