/*
 * Holds the choice of curve for a view animation and turns it into the timing function that shapes
 * its progress. The mapping is constexpr, so it can be worked out at compile time.
 */
#pragma once

#include "platform/ui/animation/CAMediaTimingFunction.hpp"

namespace platform {

enum class UIViewAnimationCurve { easeInOut, easeIn, easeOut, linear };

// How a view animation runs. The default ("no options" on the platform) eases in and out.
struct UIViewAnimationOptions {
    UIViewAnimationCurve curve = UIViewAnimationCurve::easeInOut;

    constexpr CAMediaTimingFunction timingFunction() const
    {
        switch (curve) {
        case UIViewAnimationCurve::easeIn:
            return CAMediaTimingFunction::named(CAMediaTimingFunctionName::easeIn);
        case UIViewAnimationCurve::easeOut:
            return CAMediaTimingFunction::named(CAMediaTimingFunctionName::easeOut);
        case UIViewAnimationCurve::linear:
            return CAMediaTimingFunction::named(CAMediaTimingFunctionName::linear);
        // Leaves the switch for the return below, which also catches a value outside the
        // enumerators. Without a default label, compilers can warn when a new curve is not handled
        // here.
        case UIViewAnimationCurve::easeInOut:
            break;
        }
        return CAMediaTimingFunction::named(CAMediaTimingFunctionName::easeInEaseOut);
    }

    friend constexpr bool operator==(const UIViewAnimationOptions&, const UIViewAnimationOptions&) = default;
};

} // namespace platform
