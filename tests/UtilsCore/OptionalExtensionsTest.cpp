#include "UtilsCore/Sources/Extensions/Foundation/Bool+Extensions.hpp"
#include "UtilsCore/Sources/Extensions/Foundation/Optional+Extensions.hpp"

#include <gtest/gtest.h>
#include <stdexcept>

TEST(OptionalExtensions, UnwrapForms)
{
    EXPECT_EQ(unwrap(std::optional<int>(4)), 4);
    EXPECT_THROW(unwrap(std::optional<int>()), OptionalTypeError);
    EXPECT_THROW(unwrap(std::optional<int>(), std::invalid_argument("custom")), std::invalid_argument);
    EXPECT_EQ(OptionalTypeError::unexpectedNil(), OptionalTypeError::unexpectedNil());
    EXPECT_EQ(forceUnwrap(std::optional<int>(2), "unexpected nil"), 2);

    int seen = 0;
    ifSome(std::optional<int>(), [&](int v) { seen = v; });
    EXPECT_EQ(seen, 0);
    ifSome(std::optional<int>(9), [&](int v) { seen = v; });
    EXPECT_EQ(seen, 9);
}

TEST(OptionalExtensionsDeathTest, ForceUnwrapStopsWithTheMessage)
{
    EXPECT_DEATH(forceUnwrap(std::optional<int>(), "unexpected nil"), "Fatal error: unexpected nil");
}

TEST(BoolExtensions, RunOnlyOnTheirValue)
{
    int t = 0, f = 0;
    ifTrue(true, [&] { ++t; });
    ifTrue(false, [&] { ++t; });
    ifFalse(false, [&] { ++f; });
    ifFalse(true, [&] { ++f; });
    EXPECT_EQ(t, 1);
    EXPECT_EQ(f, 1);
}
