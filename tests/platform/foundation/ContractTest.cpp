#include "platform/foundation/Contract.hpp"

#include <gtest/gtest.h>

// A broken contract stops the program with a line a player may see and pass on: it names
// its place in the game's sources, never a folder of the machine that built the program,
// and quotes its message escaped.
TEST(ContractDeathTest, ABrokenContractNamesItsPlaceFromTheTopOfTheSourceTree)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(platform::check(false, "the sky \x1b[2J fell"),
        "(^|\n)Fatal error: the sky \\\\x1b\\[2J fell \\(tests/platform/foundation/ContractTest\\.cpp:[0-9]+\\)\n");
}
