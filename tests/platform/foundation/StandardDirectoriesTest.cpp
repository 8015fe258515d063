#include "platform/foundation/StandardDirectories.hpp"

#include "tests/support/TemporaryDirectory.hpp"

#include <gtest/gtest.h>

using platform::StandardDirectories;

TEST(StandardDirectories, XDGFoldersWithAnApplicationSubfolder)
{
    ScopedEnvironmentVariable home("HOME", "/home/player");
    ScopedEnvironmentVariable config("XDG_CONFIG_HOME", "/custom/config");
    ScopedEnvironmentVariable cache("XDG_CACHE_HOME", "relative/cache");  // not absolute: ignored
    ScopedEnvironmentVariable data("XDG_DATA_HOME", "");                  // empty: ignored
    ScopedEnvironmentVariable state("XDG_STATE_HOME", std::nullopt);      // unset
    EXPECT_EQ(StandardDirectories::configuration(), "/custom/config/riddles");
    EXPECT_EQ(StandardDirectories::caches(), "/home/player/.cache/riddles");
    EXPECT_EQ(StandardDirectories::documents(), "/home/player/.local/share/riddles");
    EXPECT_EQ(StandardDirectories::state(), "/home/player/.local/state/riddles");
    EXPECT_TRUE(StandardDirectories::temporary().is_absolute());

    StandardDirectories::setApplicationName("../elsewhere");  // refused
    StandardDirectories::setApplicationName("");
    EXPECT_EQ(StandardDirectories::applicationName(), "riddles");
    StandardDirectories::setApplicationName("riddles-dev");
    EXPECT_EQ(StandardDirectories::configuration(), "/custom/config/riddles-dev");
    StandardDirectories::setApplicationName("riddles");
}
