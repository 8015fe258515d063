#include "UtilsCore/Sources/Environment.hpp"

#include <cstdlib>
#include <gtest/gtest.h>

TEST(Environment, RunningTestsFollowsTheVariableEvenWhenEmpty)
{
    // The test main sets it, with an empty value.
    EXPECT_TRUE(Environment::isRunningTests());
    const char* saved = std::getenv("XCTestConfigurationFilePath");
    std::string value = saved ? saved : "";
    unsetenv("XCTestConfigurationFilePath");
    EXPECT_FALSE(Environment::isRunningTests());
    setenv("XCTestConfigurationFilePath", value.c_str(), 1);
    EXPECT_TRUE(Environment::isRunningTests());
}

TEST(Environment, IdiomIsPhoneOrPadAndStable)
{
    const bool phone = Environment::isPhone();
    EXPECT_NE(phone, Environment::isPad());
    setenv("RIDDLES_DEVICE_IDIOM", phone ? "pad" : "phone", 1);
    EXPECT_EQ(Environment::isPhone(), phone); // computed once, kept
    unsetenv("RIDDLES_DEVICE_IDIOM");
}

TEST(Environment, DebugFollowsTheBuildType)
{
#ifdef RIDDLES_DEBUG_BUILD
    EXPECT_TRUE(Environment::isDebug());
#else
    EXPECT_FALSE(Environment::isDebug());
#endif
}
