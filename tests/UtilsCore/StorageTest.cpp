#include "UtilsCore/Sources/Storage/InMemoryStorage.hpp"
#include "UtilsCore/Sources/Storage/PersistentCounter.hpp"
#include "UtilsCore/Sources/Storage/SessionCounter.hpp"
#include "UtilsCore/Sources/Storage/UserDefaultsStorage.hpp"
#include "UtilsCore/Sources/Utils/Target.hpp"

#include "platform/foundation/FileIO.hpp"
#include "tests/support/TemporaryDirectory.hpp"

#include <gtest/gtest.h>
#include <limits>

using Value = Storage::Value;

TEST(Storage, InMemoryTypedReads)
{
    InMemoryStorage storage;
    EXPECT_FALSE(storage.value("count"));
    storage.set(Value(5), "count");
    EXPECT_EQ(storage.intValue("count"), 5);
    EXPECT_EQ(storage.uintValue("count"), 5u);
    EXPECT_EQ(storage.doubleValue("count"), 5.0);
    EXPECT_FALSE(storage.stringValue("count"));
    EXPECT_FALSE(storage.boolValue("count"));
    storage.set(Value(-1), "negative");
    EXPECT_FALSE(storage.uintValue("negative"));
    storage.set(Value::binary({ 1, 2 }), "bytes");
    EXPECT_EQ(storage.dataValue("bytes"), (platform::Data { 1, 2 }));
    storage.set(std::nullopt, "count");
    EXPECT_FALSE(storage.value("count"));
    EXPECT_EQ(storage.hash.size(), 2u);
}

TEST(Storage, UUIDsAreKeptAsText)
{
    InMemoryStorage storage;
    const platform::UUID uuid;
    storage.set(uuid, "install");
    EXPECT_EQ(storage.stringValue("install"), uuid.uuidString());
    EXPECT_EQ(storage.uuidValue("install"), uuid);
    storage.set(Value("not-a-uuid"), "broken");
    EXPECT_FALSE(storage.uuidValue("broken"));
    storage.set(Value(42), "number");
    EXPECT_FALSE(storage.uuidValue("number"));
}

TEST(Storage, UserDefaultsAsStorageKeepsValuesAcrossLaunches)
{
    TemporaryDefaults defaults;
    UserDefaultsStorage(platform::UserDefaults::standard()).set(Value("x"), "k");
    platform::UserDefaults::resetForTesting();
    UserDefaultsStorage storage(platform::UserDefaults::standard());
    EXPECT_EQ(storage.stringValue("k"), "x");
    storage.set(std::nullopt, "k");
    EXPECT_FALSE(platform::UserDefaults::standard()->object("k"));
}

TEST(PersistentCounter, CountsInItsStorage)
{
    auto storage = std::make_shared<InMemoryStorage>();
    PersistentCounter counter(storage, "launches");
    EXPECT_EQ(counter.value(), 0u);
    counter.increment(3);
    EXPECT_EQ(counter.value(), 3u);
    EXPECT_EQ(PersistentCounter(storage, "launches").value(), 3u);  // read anew each time
    EXPECT_EQ(storage->intValue("launches"), 3);
}

TEST(PersistentCounter, OddStoredCountsNeverWrapOrCrash)
{
    constexpr auto largest = std::numeric_limits<std::int64_t>::max();
    const struct {
        Value stored;
        std::uint64_t reads;
        std::uint64_t by;
        std::int64_t storedAfter;
    } cases[] = {
        { Value(-5), 0, 1, 1 },                     // a negative count reads as 0
        { Value("7"), 0, 2, 2 },                    // not an integer: 0, then replaced
        { Value(largest - 1), largest - 1, 5, largest },  // stops at the largest count
        { Value(largest), largest, 1, largest },
        { Value(std::numeric_limits<std::uint64_t>::max()), 0, 1, 1 },  // beyond a signed count
        { Value(10), 10, std::numeric_limits<std::uint64_t>::max(), largest },
    };
    for (const auto& c : cases) {
        auto storage = std::make_shared<InMemoryStorage>();
        storage->set(c.stored, "count");
        PersistentCounter counter(storage, "count");
        EXPECT_EQ(counter.value(), c.reads) << c.stored.dump();
        counter.increment(c.by);
        EXPECT_EQ(storage->intValue("count"), c.storedAfter) << c.stored.dump();
    }
}

TEST(SessionCounter, CountsOnceStarted)
{
    auto storage = std::make_shared<InMemoryStorage>();
    SessionCounter counter("1.2-7", storage, "sessions");
    counter.increment();
    EXPECT_EQ(counter.totalSessions(), 0u);
    counter.start();
    counter.start();
    EXPECT_TRUE(counter.isStarted());
    EXPECT_EQ(counter.totalSessions(), 1u);
    EXPECT_EQ(counter.versionSessions(), 1u);
    counter.increment();
    EXPECT_EQ(storage->intValue("sessions"), 2);
    EXPECT_EQ(storage->intValue("sessions_1.2-7"), 2);

    // A new launch of a newer version.
    storage->set(Value(10), "sessions");
    storage->set(Value(2), "sessions_1.3-1");
    SessionCounter next("1.3-1", storage, "sessions");
    next.start();
    EXPECT_EQ(next.totalSessions(), 11u);
    EXPECT_EQ(next.versionSessions(), 3u);
}

TEST(SessionCounter, TheSharedCounterUsesTheMainBundleAndTheStandardStore)
{
    TemporaryDefaults defaults;
    auto& shared = SessionCounter::shared();
    EXPECT_EQ(&shared, &SessionCounter::shared());
    shared.start();
    const Target target = Target::main();
    EXPECT_EQ(platform::UserDefaults::standard()->integer("com.plaff.user_sessions"), 1);
    EXPECT_EQ(platform::UserDefaults::standard()->integer("com.plaff.user_sessions_" + target.version + "-" + target.build), 1);
}

TEST(Target, ReadsTextsFromTheInformationDictionary)
{
    const struct {
        const char* info;
        const char* name;
        const char* displayName;
        const char* version;
        const char* build;
    } cases[] = {
        { R"({"CFBundleName": "Riddles", "CFBundleDisplayName": "Riddles!", "CFBundleShortVersionString": "1.2",
              "CFBundleVersion": "7"})", "Riddles", "Riddles!", "1.2", "7" },
        { R"({"CFBundleName": "Riddles"})", "Riddles", "Riddles", "", "" },        // display name falls back
        { R"({"CFBundleName": 5, "CFBundleVersion": 7})", "", "", "", "" },        // only texts count
    };
    for (const auto& c : cases) {
        TemporaryDirectory folder;
        const std::string info = c.info;
        platform::writeFileAtomically(folder / "Info.json", platform::Data(info.begin(), info.end()));
        const Target target { platform::Bundle(folder.path()) };
        EXPECT_EQ(target.name, c.name);
        EXPECT_EQ(target.displayName, c.displayName);
        EXPECT_EQ(target.version, c.version);
        EXPECT_EQ(target.build, c.build);
    }
    // Without version keys the version-specific key ends in "_-".
    TemporaryDirectory bare;
    const Target target { platform::Bundle(bare.path()) };
    auto storage = std::make_shared<InMemoryStorage>();
    SessionCounter counter(target.version + "-" + target.build, storage, "s");
    counter.start();
    EXPECT_EQ(storage->intValue("s_-"), 1);
}
