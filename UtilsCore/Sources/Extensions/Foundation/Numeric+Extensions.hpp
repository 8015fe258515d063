#pragma once

#include "UtilsCore/Sources/SoftAssertion.hpp"

#include <source_location>

// Limits the value to [from, to]. An inverted range is reported ("invalid clamp range")
// and still computed, giving `to`; a NaN value comes back unchanged, because both
// comparisons below are false for it.
template <class T>
T clamped(const T& value, const T& from, const T& to, std::source_location location = std::source_location::current())
{
    softAssert(from <= to, "invalid clamp range", "`to` should be greater than `from`", location);
    const T& larger = (from >= value) ? from : value;
    return (to < larger) ? to : larger;
}

// True when the value lies between the two bounds, given in either order, ends included.
template <class T>
bool isBetween(const T& value, const T& a, const T& b)
{
    const T& low = (b < a) ? b : a;
    const T& high = (b >= a) ? b : a;
    return value >= low && value <= high;
}

// Runs the closure `count` times; a count below 1 runs it never. The first error ends it.
template <class Body>
void times(long long count, Body&& body)
{
    for (long long i = 0; i < count; ++i)
        body();
}

namespace TimeInterval {
inline constexpr double day = 86400;
inline constexpr double hour = 3600;
inline constexpr double minute = 60;
} // namespace TimeInterval
