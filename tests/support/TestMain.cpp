#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Mark the process as a test host, as the game's start-up and tweaks expect.
    setenv("XCTestConfigurationFilePath", "", 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
