#include "Sources/Catalogue/Strings/StringFormat.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

TEST(StringFormat, FormatsAndArguments)
{
    struct Case {
        const char* format;
        std::vector<std::string> arguments;
        const char* expected;
    };
    const Case cases[] = {
        { "Level %@", { "12" }, "Level 12" },
        { "Accept our %@ and our %@.", { "Terms", "Policy" }, "Accept our Terms and our Policy." },
        // A translation that puts the two arguments the other way round.
        { "Acceptez notre %2$@ et nos %1$@.", { "Conditions", "Politique" }, "Acceptez notre Politique et nos Conditions." },
        { "%1$@ – %1$@", { "a" }, "a – a" },
        // "%%" is one percent sign, also in a text without arguments.
        { "100%% free", {}, "100% free" },
        { "%%@", { "x" }, "%@" },
        // A placeholder without an argument becomes empty.
        { "from %@ to %@", { "1" }, "from 1 to " },
        { "%3$@!", { "a", "b" }, "!" },
        { "%99999999999999999999999$@", { "a" }, "" },
        // Anything else is kept as it stands and reads no argument.
        { "%d %s %x %n %1$d", { "a" }, "%d %s %x %n %1$d" },
        { "%0$@ 50%", { "a" }, "%0$@ 50%" },
        { "%", {}, "%" },
        // An argument is never read as a format.
        { "It's not %@", { "%@ %s %%" }, "It's not %@ %s %%" },
        { "Уровень %@ · レベル%@", { "3", "4" }, "Уровень 3 · レベル4" },
        { "", { "a" }, "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatString(c.format, c.arguments), c.expected) << c.format;
}

TEST(StringFormat, ArgumentsAreDescribedAsText)
{
    EXPECT_EQ(describeArgument("text"), "text");
    EXPECT_EQ(describeArgument(std::string("text")), "text");
    EXPECT_EQ(describeArgument(std::string_view("view")), "view");
    // Integers are their decimal digits, as the callers' own conversion gives them.
    EXPECT_EQ(describeArgument(12), std::to_string(12));
    EXPECT_EQ(describeArgument(-7L), "-7");
    EXPECT_EQ(describeArgument(std::uint64_t { 18446744073709551615u }), "18446744073709551615");
    EXPECT_EQ(describeArgument(true), "true");
    EXPECT_EQ(describeArgument('x'), "x");
    EXPECT_EQ(describeArgument(1.0), "1.0");
    EXPECT_EQ(describeArgument(0.25), "0.25");
}
