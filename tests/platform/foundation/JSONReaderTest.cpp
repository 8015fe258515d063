#include "platform/foundation/JSONReader.hpp"
#include "platform/foundation/Printable.hpp"

#include <gtest/gtest.h>

using platform::JSONReader;
using Json = nlohmann::json;

namespace {

std::string nested(std::size_t depth, const std::string& inner = "1")
{
    return std::string(depth, '[') + inner + std::string(depth, ']');
}

} // namespace

TEST(JSONReader, ParseRefusesWhatPlainJSONCannotHoldAndNestingPastTheLimit)
{
    struct Case {
        std::string text;
        bool accepted;
    };
    const Case cases[] = {
        { R"({"a": [1, 2.5, "x", null, true]})", true },
        { nested(JSONReader::maximumDepth), true },       // exactly at the limit
        { nested(JSONReader::maximumDepth + 1), false },  // one level past it
        { nested(100000), false },                        // refused without recursing
        { std::string(100000, '['), false },              // never closed either
        { "1e400", false },                               // beyond a double
        { "NaN", false },
        { "-Infinity", false },
        { "\"\xC3\x28\"", false },                        // ill-formed UTF-8
        { "\"\\ud800\"", false },                         // a lone surrogate
        { "[1] [2]", false },
        { "", false },
    };
    for (const auto& [text, accepted] : cases) {
        std::string problem;
        const auto parsed = JSONReader::parse(text, &problem);
        EXPECT_EQ(parsed.has_value(), accepted) << platform::printable(text);
        if (!accepted) {
            EXPECT_FALSE(problem.empty()) << platform::printable(text);
            // Problems are short whatever the input held. They quote it as it is: the
            // message they end up in is escaped once, as a whole, where it is shown.
            EXPECT_LE(problem.size(), 160u + 4 + 3) << platform::printable(problem);
        }
    }
}

TEST(JSONReader, SalvageKeepsEveryMemberThatCanBeRead)
{
    struct Case {
        const char* what;
        std::string text;
        Json kept;
        std::size_t problems;
    };
    const Json good = { { "a", 1 }, { "z", "last" } };
    const Case cases[] = {
        { "a clean object", R"({"a": 1, "z": "last"})", good, 0 },
        { "a number beyond a double", R"({"a": 1, "b": 1e400, "z": "last"})", good, 1 },
        { "NaN", R"({"a": 1, "b": NaN, "z": "last"})", good, 1 },
        { "Infinity inside an array", R"({"a": 1, "b": [1, Infinity], "z": "last"})", good, 1 },
        { "ill-formed UTF-8 in a value", "{\"a\": 1, \"b\": \"\xFF\xFE\", \"z\": \"last\"}", good, 1 },
        { "ill-formed UTF-8 in a key", "{\"a\": 1, \"\xC3\x28\": 2, \"z\": \"last\"}", good, 1 },
        { "a deep value", R"({"a": 1, "b": )" + nested(30000) + R"(, "z": "last"})", good, 1 },
        { "a key without a value", R"({"a": 1, "b": , "z": "last"})", good, 1 },
        { "a brace inside a broken value's string", R"({"a": 1, "b": tru"}", "z": "last"})", good, 1 },
        { "a missing colon", R"({"a": 1, "b" 2, "z": "last"})", good, 1 },
        { "cut short", R"({"a": 1, "z": "last", "b": [1, 2)", good, 2 },
        { "a trailing comma", R"({"a": 1, "z": "last",})", good, 1 },
        { "text after the end", R"({"a": 1, "z": "last"} x)", good, 1 },
        { "an array", R"(["fx", 1e999, "music"])", Json::array({ "fx", "music" }), 1 },
        { "an empty object", "  {  }  ", Json::object(), 0 },
    };
    for (const auto& [what, text, kept, problems] : cases) {
        std::string problem;
        const auto salvage = JSONReader::salvage(text, &problem);
        ASSERT_TRUE(salvage) << what << ": " << problem;
        EXPECT_EQ(salvage->value, kept) << what;
        EXPECT_EQ(salvage->problems.size(), problems) << what;
    }
    for (const std::string text : { "", "5", "\"text\"", "x{" }) {
        std::string problem;
        EXPECT_FALSE(JSONReader::salvage(text, &problem)) << text;
        EXPECT_FALSE(problem.empty());
    }
}

TEST(JSONReader, SalvagedMembersKeepTheDepthLimitBelowTheOutermostLevel)
{
    const std::string text = "[" + nested(JSONReader::maximumDepth - 1) + ", " + nested(JSONReader::maximumDepth) + "]";
    const auto salvage = JSONReader::salvage(text);
    ASSERT_TRUE(salvage);
    EXPECT_EQ(salvage->value.size(), 1u);
    EXPECT_EQ(JSONReader::depth(salvage->value), JSONReader::maximumDepth);
}

TEST(JSONReader, DepthCountsContainersWithoutRecursion)
{
    EXPECT_EQ(JSONReader::depth(Json(5)), 0u);
    EXPECT_EQ(JSONReader::depth(Json::array()), 1u);
    EXPECT_EQ(JSONReader::depth(Json { { "a", Json::array({ 1, Json::object() }) } }), 3u);
    // Built by hand, as a caller could: far deeper than any stack would survive recursively.
    Json deep = 1;
    for (int level = 0; level < 200000; ++level) {
        Json outer = Json::array();
        outer.push_back(std::move(deep));
        deep = std::move(outer);
    }
    EXPECT_EQ(JSONReader::depth(deep), 200000u);
}
