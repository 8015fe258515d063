#include "UtilsCore/Sources/Extensions/Foundation/Data+Extensions.hpp"

#include "tests/support/RecordingErrorTracker.hpp"

#include <gtest/gtest.h>

TEST(HexData, ToText)
{
    EXPECT_EQ(hexString({ 0x0a, 0xff }), "0aff");
    EXPECT_EQ(hexString({}), "");
    EXPECT_EQ(hexString({ 0x00, 0x10, 0x9c }), "00109c");
}

TEST(HexData, FromTextTable)
{
    struct Case {
        const char* text;
        std::optional<platform::Data> expected;
    };
    const Case cases[] = {
        { "0AfF", platform::Data { 0x0a, 0xff } },
        { "", platform::Data {} },          // empty text is empty data, not absent
        { "+f", platform::Data { 0x0f } },  // the integer parser accepts a sign
        { "-0", platform::Data { 0x00 } },
        { "-1", std::nullopt },             // negative values fail
        { "abc", std::nullopt },            // odd length
        { "zz", std::nullopt },             // not hexadecimal
        { "0g", std::nullopt },
        { "é0", std::nullopt },             // two characters, but not digits
        { "e\xcc\x81" "0", std::nullopt },  // e + combining accent is one character: odd count
    };
    for (const auto& c : cases) {
        ScopedErrorTracker tracker;
        EXPECT_EQ(dataFromHex(c.text), c.expected) << c.text;
        EXPECT_EQ(tracker->count(), c.expected ? 0u : 1u) << c.text;
        if (!c.expected && tracker->count() == 1) {
            EXPECT_EQ(tracker->errors()[0].domain(), "[Assertion]: Corrupted Hex String");
        }
    }
}

TEST(HexData, RoundTrip)
{
    platform::Data all;
    for (int i = 0; i < 256; ++i)
        all.push_back(static_cast<std::uint8_t>(i));
    EXPECT_EQ(dataFromHex(hexString(all)), all);
}
