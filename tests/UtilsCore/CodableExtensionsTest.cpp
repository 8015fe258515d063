#include "UtilsCore/Sources/Extensions/Foundation/Codable+Extensions.hpp"

#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

platform::Data bytes(const std::string& text) { return platform::Data(text.begin(), text.end()); }

} // namespace

TEST(CodableExtensions, RoundTripAndFailures)
{
    const std::map<std::string, int> value { { "a", 1 }, { "b", 2 } };
    auto encoded = encodedJSON(value);
    ASSERT_TRUE(encoded);
    EXPECT_EQ(std::string(encoded->begin(), encoded->end()), R"({"a":1,"b":2})");
    EXPECT_EQ(decodedJSON<decltype(value)>(*encoded), value);

    EXPECT_EQ(decodedJSON<int>(bytes("null")), std::nullopt); // null is absent, not an error
    EXPECT_EQ(decodedJSON<int>(bytes("not json")), std::nullopt);
    EXPECT_EQ(decodedJSON<int>(bytes("\"text\"")), std::nullopt);
    EXPECT_THROW(decodeJSON<int>(bytes("not json")), std::exception);
    EXPECT_EQ(decodeJSON<int>(bytes("42")), 42);

    // Text that is not valid UTF-8 cannot be encoded: absent, the error dropped.
    EXPECT_EQ(encodedJSON(std::string("\xff")), std::nullopt);
}
