#include "platform/foundation/Cache.hpp"

#include <gtest/gtest.h>
#include <string>

TEST(Cache, KeepsEntriesUntilRemovedOrOverItsLimit)
{
    platform::Cache<std::string, int> cache;
    cache.setObject(std::make_shared<int>(1), "a");
    cache.setObject(std::make_shared<int>(2), "b");
    cache.setObject(std::make_shared<int>(3), "c");
    EXPECT_EQ(*cache.object("a"), 1);
    cache.setCountLimit(2);  // "b" was used least recently
    EXPECT_EQ(cache.count(), 2u);
    EXPECT_FALSE(cache.object("b"));
    EXPECT_TRUE(cache.object("a"));
    cache.removeObject("a");
    EXPECT_FALSE(cache.object("a"));
    cache.removeAllObjects();
    EXPECT_EQ(cache.count(), 0u);
}
