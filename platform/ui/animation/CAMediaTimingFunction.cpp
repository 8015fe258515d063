#include "platform/ui/animation/CAMediaTimingFunction.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// One coordinate of the cubic Bézier curve through 0, p1, p2, 1 at parameter t.
double bezier(double t, double p1, double p2)
{
    const double u = 1 - t;
    return 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t;
}

double bezierSlope(double t, double p1, double p2)
{
    const double u = 1 - t;
    return 3 * u * u * p1 + 6 * u * t * (p2 - p1) + 3 * t * t * (1 - p2);
}

} // namespace

double CAMediaTimingFunction::evaluate(double fraction) const
{
    if (!(fraction > 0))
        return 0;
    if (fraction >= 1)
        return 1;
    const double x1 = std::clamp(c1x, 0.0, 1.0);
    const double x2 = std::clamp(c2x, 0.0, 1.0);
    // Find the curve parameter whose x is the fraction: Newton's method from a good
    // first guess, then bisection when it does not settle (flat slopes).
    double t = fraction;
    for (int i = 0; i < 8; ++i) {
        const double error = bezier(t, x1, x2) - fraction;
        if (std::abs(error) < 1e-9)
            return bezier(t, c1y, c2y);
        const double slope = bezierSlope(t, x1, x2);
        if (std::abs(slope) < 1e-6)
            break;
        t -= error / slope;
        if (t < 0 || t > 1)
            break;
    }
    double low = 0, high = 1;
    t = fraction;
    for (int i = 0; i < 60; ++i) {
        const double x = bezier(t, x1, x2);
        if (std::abs(x - fraction) < 1e-9)
            break;
        (x < fraction ? low : high) = t;
        t = (low + high) / 2;
    }
    return bezier(t, c1y, c2y);
}

} // namespace platform
