#include "UtilsCore/Sources/Types/Size.hpp"

#include "UtilsCore/Sources/Extensions/Foundation/Codable+Extensions.hpp"

#include <gtest/gtest.h>
#include <limits>

using IntSize = Size<std::int64_t>;

TEST(Size, Construction)
{
    EXPECT_EQ(IntSize(-3, 4), IntSize(0, 4));
    const auto converted = IntSize::fromCGSize({ 2.9, -1.0 });
    EXPECT_EQ(converted.width, 2);
    EXPECT_EQ(converted.height, -1); // negative sides stay when converted
    EXPECT_EQ(IntSize(3, 5) * std::int64_t(2), IntSize(6, 10));
    EXPECT_EQ(IntSize(3, 5) * std::int64_t(-1), IntSize(0, 0));
    EXPECT_EQ(IntSize::zero(), IntSize(0, 0));
    EXPECT_EQ(IntSize(28, 28).cgSize(), (platform::CGSize { 28, 28 }));
    EXPECT_EQ(Size<double>(1.5, -2).height, 0);
    EXPECT_EQ(Size<float>::fromCGSize({ 0.1, 0 }).width, 0.1f);
}

TEST(Size, FloatToIntegerConversionSaturates)
{
    constexpr auto max = std::numeric_limits<std::int64_t>::max();
    constexpr auto min = std::numeric_limits<std::int64_t>::min();
    struct Case {
        double value;
        std::int64_t expected;
    };
    const Case cases[] = {
        { 2.9, 2 },
        { -2.9, -2 },
        { 1e300, max },
        { -1e300, min },
        { std::numeric_limits<double>::infinity(), max },
        { -std::numeric_limits<double>::infinity(), min },
        { std::numeric_limits<double>::quiet_NaN(), 0 },
        { 9223372036854775808.0, max },
        { -9223372036854775808.0, min },
    };
    for (const auto& c : cases)
        EXPECT_EQ(MeasurableTraits<std::int64_t>::fromCGFloat(c.value), c.expected) << c.value;
    EXPECT_EQ(IntSize(max, 1) * std::int64_t(4), IntSize(max, 4));
    EXPECT_EQ(measurableProduct<std::int64_t>(max, 2), max);
}

TEST(Size, JsonKeepsStoredSides)
{
    const std::string text = R"({"height":-4,"width":3})";
    auto decoded = decodeJSON<IntSize>(platform::Data(text.begin(), text.end()));
    EXPECT_EQ(decoded.width, 3);
    EXPECT_EQ(decoded.height, -4);
    auto encoded = encodeJSON(IntSize(3, 4));
    EXPECT_EQ(std::string(encoded.begin(), encoded.end()), R"({"height":4,"width":3})");
}
