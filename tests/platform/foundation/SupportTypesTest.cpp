#include "platform/foundation/Cache.hpp"
#include "platform/foundation/Description.hpp"
#include "platform/foundation/URL.hpp"

#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

TEST(Description, StandardTextsOfValues)
{
    using platform::describe;
    EXPECT_EQ(describe(std::string("text")), "text");
    EXPECT_EQ(describe(42), "42");
    EXPECT_EQ(describe(1.0), "1.0");
    EXPECT_EQ(describe(0.1), "0.1");
    EXPECT_EQ(describe(std::numeric_limits<double>::infinity()), "inf");
    EXPECT_EQ(describe(true), "true");
    EXPECT_EQ(describe(std::optional<int>()), "nil");
    EXPECT_EQ(describe(std::optional<int>(3)), "3");
    EXPECT_EQ(describe(std::vector<std::string> { "a", "b" }), "[\"a\", \"b\"]");
    EXPECT_EQ(describe(std::map<std::string, std::string> {}), "[:]");
    EXPECT_EQ(describe(std::map<std::string, int> { { "a", 1 }, { "b", 2 } }), "[\"a\": 1, \"b\": 2]");
    EXPECT_EQ(describe(*platform::URL::string("https://example.com/x")), "https://example.com/x");
    EXPECT_EQ(describe(nlohmann::json { { "a", 1 } }), "{\"a\":1}");
}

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
