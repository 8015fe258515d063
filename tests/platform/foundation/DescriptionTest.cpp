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
