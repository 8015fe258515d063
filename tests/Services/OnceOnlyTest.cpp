#include "Sources/Services/AppWorld/OnceOnly.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace {

struct Container {
    explicit Container(const std::function<void()>& duringBuild) { duringBuild(); }
};

} // namespace

TEST(OnceOnly, MadeOnceAndShared)
{
    OnceOnly<int> value("the value");
    int made = 0;
    int& first = value.get([&] { ++made; return new int(7); });
    int& second = value.get([&] { ++made; return new int(8); });
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(made, 1);
}

TEST(OnceOnlyDeathTest, ReachingItWhileItIsBuiltStopsWithAMessage)
{
    EXPECT_DEATH(
        {
            static OnceOnly<Container> container("AppWorld::shared()");
            container.get([] {
                return new Container([] { container.get([] { return new Container([] {}); }); });
            });
        },
        "AppWorld::shared\\(\\) was reached while it is being built");
}
