#pragma once

#include "platform/graphics/CGRect.hpp"

#include <ostream>
#include <sstream>
#include <string>

// Geometry in tests: a short way to write a rectangle, and GoogleTest printers so that a
// failed EXPECT_EQ on points, sizes, rectangles and insets shows their numbers (gtest
// would otherwise print their bytes). Include it wherever geometry values are compared.

inline platform::CGRect rect(platform::CGFloat x, platform::CGFloat y, platform::CGFloat width, platform::CGFloat height)
{
    return platform::CGRect::fromXYWH(x, y, width, height);
}

namespace platform {

namespace testing_detail {

// The numbers as text, with enough digits that two values that differ never print alike.
template <class... Numbers>
std::string numbers(const char* separator, Numbers... values)
{
    std::ostringstream out;
    out.precision(12);
    const char* next = "";
    ((out << next << values, next = separator), ...);
    return out.str();
}

} // namespace testing_detail

inline void PrintTo(const CGPoint& point, std::ostream* os)
{
    *os << "(" << testing_detail::numbers(", ", point.x, point.y) << ")";
}

inline void PrintTo(const CGSize& size, std::ostream* os)
{
    *os << "(" << testing_detail::numbers(" x ", size.width, size.height) << ")";
}

inline void PrintTo(const CGRect& rect, std::ostream* os)
{
    *os << "(" << testing_detail::numbers(", ", rect.origin.x, rect.origin.y, rect.size.width, rect.size.height) << ")";
}

inline void PrintTo(const UIEdgeInsets& insets, std::ostream* os)
{
    *os << "(top, left, bottom, right: " << testing_detail::numbers(", ", insets.top, insets.left, insets.bottom, insets.right)
        << ")";
}

} // namespace platform
