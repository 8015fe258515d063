#include "UtilsCore/Sources/Extensions/Foundation/String+Extensions.hpp"

#include <gtest/gtest.h>
#include <limits>

TEST(Substring, ByCharacterPositions)
{
    struct Case {
        const char* text;
        long long from, to;
        const char* expected;
    };
    constexpr auto huge = std::numeric_limits<long long>::max();
    const Case cases[] = {
        { "hello", 1, 3, "ell" },
        { "hello", 3, 1, "" },    // reversed
        { "hello", -2, 1, "he" }, // start limited to 0
        { "hello", 3, 99, "lo" }, // end limited to the text
        { "hello", 7, 9, "" },    // wholly past the end
        { "hello", 0, huge, "hello" },
        { "", 0, 0, "" },
        // Positions count user-perceived characters: a flag, a family emoji and an
        // accented letter written with a combining mark are one character each.
        { "a\xf0\x9f\x87\xaf\xf0\x9f\x87\xb5" "b", 1, 1, "\xf0\x9f\x87\xaf\xf0\x9f\x87\xb5" },
        { "e\xcc\x81" "cole", 0, 1, "e\xcc\x81" "c" },
        { "\xe3\x81\x93\xe3\x82\x93\xe3\x81\xab\xe3\x81\xa1\xe3\x81\xaf", 1, 2, "\xe3\x82\x93\xe3\x81\xab" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(substring(c.text, c.from, c.to), c.expected) << c.text << " " << c.from << ".." << c.to;
    EXPECT_EQ(String::empty, "");
}
