#include "platform/foundation/UUID.hpp"

#include <gtest/gtest.h>
#include <unordered_set>

using platform::UUID;

TEST(UUID, NewIdentifiersAreRandomVersion4)
{
    std::unordered_set<UUID> seen;
    for (int i = 0; i < 100; ++i) {
        UUID uuid;
        EXPECT_EQ(uuid.bytes()[6] >> 4, 4);
        EXPECT_TRUE(seen.insert(uuid).second);
    }
}

TEST(UUID, TextForm)
{
    auto parsed = UUID::fromString("e621e1f8-c36c-495a-93fc-0c247a3e6e5f");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->uuidString(), "E621E1F8-C36C-495A-93FC-0C247A3E6E5F");
    EXPECT_EQ(UUID::fromString(parsed->uuidString()), parsed);

    for (const char* bad : { "", "E621E1F8C36C495A93FC0C247A3E6E5F", "E621E1F8-C36C-495A-93FC-0C247A3E6E5G",
             "E621E1F8-C36C-495A-93FC-0C247A3E6E5F0", "not a uuid" })
        EXPECT_FALSE(UUID::fromString(bad)) << bad;
}
