#include "UtilsCore/Sources/Extensions/Foundation/Directory.hpp"

#include "tests/support/TemporaryDirectory.hpp"

#include <gtest/gtest.h>


TEST(Directory, RawValuesAndPaths)
{
    EXPECT_EQ(directoryFromRawValue("caches"), Directory::caches);
    EXPECT_EQ(directoryFromRawValue("documents"), Directory::documents);
    EXPECT_EQ(directoryFromRawValue("temporary"), Directory::temporary);
    EXPECT_FALSE(directoryFromRawValue("cache"));
    EXPECT_EQ(nlohmann::json(Directory::documents), "documents");
    EXPECT_EQ(nlohmann::json("caches").get<Directory>(), Directory::caches);
    EXPECT_ANY_THROW(nlohmann::json("cache").get<Directory>());

    ScopedEnvironmentVariable cache("XDG_CACHE_HOME", "/var/cache-home");
    EXPECT_EQ(path(Directory::caches), "/var/cache-home/riddles");
}
