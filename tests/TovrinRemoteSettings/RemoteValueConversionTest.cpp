#include "TovrinRemoteSettings/Sources/RemoteValueConversion.hpp"

#include "platform/foundation/JSONReader.hpp"

#include <gtest/gtest.h>
#include <limits>

namespace {

std::optional<nlohmann::json> convert(const char* text) { return convertedRemoteValue(RemoteConfigValue { text }); }

} // namespace

TEST(RemoteValueConversion, TextsBecomeTypedValues)
{
    using nlohmann::json;
    struct Row {
        const char* text;
        std::optional<json> expected;
    };
    const Row rows[] = {
        { "", std::nullopt }, // empty: the key is left out
        { "true", json(true) },
        { "  FALSE \n", json(false) }, // any letter case, trimmed
        { "\u00A0True\u3000", json(true) }, // Unicode spaces trim too
        { "yes", json("yes") }, // only true and false are Booleans
        { "1", json(1) }, // an integer, not a Boolean
        { "-42", json(-42) },
        { "+7", json(7) },
        { " 30 ", json(30) },
        { "9223372036854775807", json(std::numeric_limits<std::int64_t>::max()) },
        { "-9223372036854775808", json(std::numeric_limits<std::int64_t>::min()) },
        { "9223372036854775808", json(9223372036854775808.0) }, // too large for an integer: a double
        { "30.5", json(30.5) },
        { "750.0", json(750.0) },
        { "1e3", json(1000.0) },
        { "0x1p4", json(16.0) },
        { "nan", std::nullopt }, // not finite: dropped, it has no JSON form
        { "-inf", std::nullopt },
        { "Infinity", std::nullopt },
        { "1e999", std::nullopt }, // beyond a double
        { "--5", json("--5") },
        { "5 apples", json("5 apples") },
        { "  padded  ", json("  padded  ") }, // a plain text keeps its blanks
        { R"({"a": [1, 2]})", json::parse(R"({"a": [1, 2]})") },
        { " [1, \"two\"] ", json::parse(R"([1, "two"])") },
        { R"("quoted")", json(R"("quoted")") }, // a JSON string is not a container: kept as text
        { "null", json("null") },
        { "{broken", json("{broken") },
    };
    for (const auto& row : rows)
        EXPECT_EQ(convert(row.text), row.expected) << '"' << row.text << '"';

    EXPECT_EQ(convertedRemoteValue(RemoteConfigValue { std::nullopt }), std::nullopt);
}

TEST(RemoteValueConversion, OneUnusableValueDropsOnlyItsKey)
{
    const auto object = convertedRemoteValues({
        { "a", RemoteConfigValue { "nan" } },
        { "b", RemoteConfigValue { "12" } },
        { "c", RemoteConfigValue { "" } },
        { "d", RemoteConfigValue { "1e400" } },
        { "e", RemoteConfigValue { "caf\xe9" } }, // not UTF-8
    });
    EXPECT_EQ(object, nlohmann::json::parse(R"({"b": 12})"));
    EXPECT_NO_THROW((void)object.dump()); // always writable as JSON
}

TEST(RemoteValueConversion, AContainerTooDeepToWriteBackStaysAText)
{
    auto nested = [](std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    // The deepest container that still fits, once inside the object of all values, under
    // the reader's limit.
    const auto fits = nested(platform::JSONReader::maximumDepth - 1);
    EXPECT_TRUE(convertedRemoteValue(RemoteConfigValue { fits })->is_array());
    for (const std::size_t depth : { platform::JSONReader::maximumDepth, std::size_t(66000) }) {
        const auto text = nested(depth);
        EXPECT_EQ(convertedRemoteValue(RemoteConfigValue { text }), nlohmann::json(text));
    }
    const auto object = convertedRemoteValues({ { "fits", RemoteConfigValue { fits } },
        { "deep", RemoteConfigValue { nested(66000) } } });
    EXPECT_EQ(platform::JSONReader::depth(object), platform::JSONReader::maximumDepth);
    EXPECT_TRUE(platform::JSONReader::parse(object.dump()));
}

TEST(RemoteValueConversion, FieldsReadOnlyTheirOwnType)
{
    const auto object = nlohmann::json::parse(R"({
        "flag": true, "one": 1, "whole": 750.0, "half": 750.5, "huge": 1e20, "text": "x",
        "max": 9223372036854775807, "unsigned": 18446744073709551615
    })");
    bool flag = false;
    decodeRemoteField(object, "flag", flag);
    EXPECT_TRUE(flag);
    bool fromNumber = false;
    decodeRemoteField(object, "one", fromNumber);
    EXPECT_FALSE(fromNumber) << "a number is not a Boolean";

    std::int64_t integer = -1;
    decodeRemoteField(object, "whole", integer);
    EXPECT_EQ(integer, 750) << "a whole double reads as an integer";
    decodeRemoteField(object, "half", integer);
    EXPECT_EQ(integer, 750) << "a fraction does not";
    decodeRemoteField(object, "huge", integer);
    EXPECT_EQ(integer, 750) << "nor a double beyond 64 bits";
    decodeRemoteField(object, "unsigned", integer);
    EXPECT_EQ(integer, 750);
    decodeRemoteField(object, "max", integer);
    EXPECT_EQ(integer, std::numeric_limits<std::int64_t>::max());
    decodeRemoteField(object, "text", integer);
    decodeRemoteField(object, "missing", integer);
    EXPECT_EQ(integer, std::numeric_limits<std::int64_t>::max());

    double number = 0;
    decodeRemoteField(object, "one", number);
    EXPECT_EQ(number, 1.0);
    decodeRemoteField(object, "flag", number);
    EXPECT_EQ(number, 1.0) << "a Boolean is not a number";

    std::string text;
    decodeRemoteField(object, "text", text);
    EXPECT_EQ(text, "x");
    decodeRemoteField(nlohmann::json::array(), "text", text);
    EXPECT_EQ(text, "x");
}
