#include "UtilsCore/Sources/Cache/Cacher.hpp"

#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

struct Counted {
    int calls = 0;
    std::optional<int> answer = 1;
    Cacher<std::string, int> cacher { [this](const std::string& key) -> std::optional<int> {
        ++calls;
        if (!answer)
            return std::nullopt;
        return *answer * 100 + static_cast<int>(key.size());
    } };
};

} // namespace

TEST(Cacher, GeneratesOnceAndReloadsOnRequest)
{
    Counted counted;
    EXPECT_EQ(counted.cacher.value("ab"), 102);
    EXPECT_EQ(counted.cacher.value(std::string("a") + "b"), 102);  // equal texts share an entry
    EXPECT_EQ(counted.calls, 1);

    counted.answer = 2;
    EXPECT_EQ(counted.cacher.value("ab", Cacher<std::string, int>::Reload::yes), 202);
    EXPECT_EQ(counted.cacher.cachedValue("ab"), 202);
    EXPECT_EQ(counted.calls, 2);
}

TEST(Cacher, NoValueLeavesTheCacheAsItWas)
{
    Counted counted;
    counted.cacher.value("ab");
    counted.answer = std::nullopt;
    EXPECT_EQ(counted.cacher.value("ab", Cacher<std::string, int>::Reload::yes), std::nullopt);
    EXPECT_EQ(counted.cacher.cachedValue("ab"), 102);  // the earlier entry stays
    EXPECT_EQ(counted.cacher.value("xyz"), std::nullopt);
    EXPECT_EQ(counted.cacher.value("xyz"), std::nullopt);
    EXPECT_EQ(counted.calls, 4);  // nothing cached: asked again
}

TEST(Cacher, RemovalSettingAndEviction)
{
    Counted counted;
    counted.cacher.set(7, "k");
    EXPECT_EQ(counted.cacher.value("k"), 7);
    counted.cacher.removeValue("k");
    EXPECT_EQ(counted.cacher.value("k"), 101);
    counted.cacher.cache.removeAllObjects();  // the platform cache may drop entries at any time
    EXPECT_EQ(counted.cacher.value("k"), 101);
    EXPECT_EQ(counted.calls, 2);
}

TEST(Cacher, ConcurrentRequestsGenerateOnce)
{
    Counted counted;
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&] { counted.cacher.value("shared"); });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(counted.calls, 1);
}
