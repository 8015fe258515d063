#pragma once

namespace platform {

enum class CAMediaTimingFunctionName { linear, easeIn, easeOut, easeInEaseOut, defaultTiming };

// How an animation's time maps to its progress: a cubic Bézier curve from (0, 0) to
// (1, 1) with two control points, as on the platform. The named curves use the
// platform's control points. A value type; any thread.
struct CAMediaTimingFunction {
    double c1x = 0;
    double c1y = 0;
    double c2x = 1;
    double c2y = 1;

    // ---- creation ----
    static constexpr CAMediaTimingFunction named(CAMediaTimingFunctionName name)
    {
        switch (name) {
        case CAMediaTimingFunctionName::linear:
            return { 0, 0, 1, 1 };
        case CAMediaTimingFunctionName::easeIn:
            return { 0.42, 0, 1, 1 };
        case CAMediaTimingFunctionName::easeOut:
            return { 0, 0, 0.58, 1 };
        case CAMediaTimingFunctionName::easeInEaseOut:
            return { 0.42, 0, 0.58, 1 };
        case CAMediaTimingFunctionName::defaultTiming:
            return { 0.25, 0.1, 0.25, 1 };
        }
        return {};
    }

    // ---- evaluation ----
    // The progress at a fraction of the duration. The fraction is clamped to 0...1;
    // control points outside 0...1 in x are clamped too, so the curve stays a function.
    double evaluate(double fraction) const;

    friend constexpr bool operator==(const CAMediaTimingFunction&, const CAMediaTimingFunction&) = default;
};

} // namespace platform
