#include "platform/foundation/UserDefaults.hpp"

#include "platform/foundation/FileIO.hpp"
#include "platform/foundation/ProblemReport.hpp"
#include "tests/support/RecordingErrorTracker.hpp"
#include "tests/support/TemporaryDirectory.hpp"

#include <gtest/gtest.h>
#include <limits>
#include <thread>
#include <sys/stat.h>

using platform::Data;
using platform::UserDefaults;
using Value = UserDefaults::Value;

namespace {

std::string fileText(const std::filesystem::path& path)
{
    const auto data = platform::readFile(path);
    return std::string(data.begin(), data.end());
}

// The copies kept beside the standard store's file.
std::vector<std::filesystem::path> asideCopies(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> copies;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with("defaults.json.corrupt-"))
            copies.push_back(entry.path());
    }
    return copies;
}

// Forgets every open store, as a new launch of the program would.
std::shared_ptr<UserDefaults> relaunch()
{
    UserDefaults::resetForTesting();
    return UserDefaults::standard();
}

} // namespace

TEST(UserDefaults, TypedValuesSurviveARelaunch)
{
    TemporaryDefaults defaults;
    auto store = UserDefaults::standard();
    EXPECT_FALSE(store->object("hints"));
    store->set(3, "hints");
    store->set(true, "autocheck-answer");
    store->set(0.25, "volume");
    store->set("agreed", "consent");
    store->set(Data { 0, 1, 255 }, "blob");
    store->set(Value::array({ 1, "two", Value::binary({ 7 }) }), "list");
    store->set(Value { { "0", "solved" }, { "$data", "not a tag" } }, "riddles-state");
    store->set(std::numeric_limits<double>::quiet_NaN(), "nan");
    store->set(-std::numeric_limits<double>::infinity(), "minus-infinity");

    store = relaunch();
    EXPECT_EQ(store->integer("hints"), 3);
    EXPECT_EQ(store->boolValue("autocheck-answer"), true);
    EXPECT_EQ(store->doubleValue("volume"), 0.25);
    EXPECT_EQ(store->string("consent"), "agreed");
    EXPECT_EQ(store->data("blob"), (Data { 0, 1, 255 }));
    EXPECT_EQ(store->object("list"), Value::array({ 1, "two", Value::binary({ 7 }) }));
    EXPECT_EQ(store->dictionary("riddles-state"),
        (std::map<std::string, Value> { { "$data", "not a tag" }, { "0", "solved" } }));
    EXPECT_TRUE(std::isnan(*store->doubleValue("nan")));
    EXPECT_EQ(store->doubleValue("minus-infinity"), -std::numeric_limits<double>::infinity());
}

TEST(UserDefaults, TypedReadsGiveOnlyTheirType)
{
    TemporaryDefaults defaults;
    auto store = UserDefaults::standard();
    store->set("5", "text");
    store->set(5, "number");
    store->set(std::numeric_limits<std::uint64_t>::max(), "huge");
    EXPECT_FALSE(store->integer("text"));
    EXPECT_FALSE(store->string("number"));
    EXPECT_FALSE(store->boolValue("number"));
    EXPECT_EQ(store->doubleValue("number"), 5.0);  // an integer reads as a double
    EXPECT_FALSE(store->integer("huge"));          // does not fit a signed integer
    EXPECT_FALSE(store->data("text"));
    EXPECT_FALSE(store->array("number"));
}

TEST(UserDefaults, RemovalAndObservationOfWrites)
{
    TemporaryDefaults defaults;
    auto store = UserDefaults::standard();
    std::vector<std::optional<Value>> seen;
    auto token = store->observe("hints", [&](const std::optional<Value>& value) { seen.push_back(value); });
    auto other = store->observe("sounds", [&](const std::optional<Value>&) { seen.push_back(Value("wrong key")); });

    store->set(2, "hints");
    store->set(2, "hints");  // every write is published, also an unchanged value
    store->removeObject("hints");
    store->set(Value(), "hints");
    EXPECT_EQ(seen, (std::vector<std::optional<Value>> { Value(2), Value(2), std::nullopt, std::nullopt }));
    EXPECT_FALSE(store->object("hints"));

    token.cancel();
    store->set(9, "hints");
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(relaunch()->integer("hints"), 9);
}

TEST(UserDefaults, SuitesAreSeparateFilesAndKeysNeverBecomeFileNames)
{
    TemporaryDefaults defaults;
    auto standard = UserDefaults::standard();
    auto group = UserDefaults::suite("group.com.example.riddles");
    ASSERT_TRUE(group);
    EXPECT_EQ(UserDefaults::suite("group.com.example.riddles"), group);  // one shared store
    group->set(1, "../../escape");
    standard->set(2, "../../escape");
    EXPECT_EQ(group->integer("../../escape"), 1);
    EXPECT_EQ(standard->integer("../../escape"), 2);

    // Hostile suite names stay plain file names inside the store folder.
    for (const char* name : { "../../outside", "/etc/passwd", ".hidden", "a b" }) {
        auto suite = UserDefaults::suite(name);
        ASSERT_TRUE(suite) << name;
        EXPECT_EQ(suite->filePath().parent_path(), defaults.storeFolder()) << name;
        suite->set(true, "k");
    }
    EXPECT_FALSE(UserDefaults::suite(""));
    EXPECT_FALSE(UserDefaults::suite(std::string(300, 'x')));

    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(defaults.storeFolder()))
        files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string> {
                         "defaults-suite.%2E.%2F..%2Foutside.json",
                         "defaults-suite.%2Ehidden.json",
                         "defaults-suite.%2Fetc%2Fpasswd.json",
                         "defaults-suite.a%20b.json",
                         "defaults-suite.group.com.example.riddles.json",
                         "defaults.json",
                         "defaults.lock",
                     }));
}

TEST(UserDefaults, AFileOfWhichNothingCanBeReadIsKeptAsideReportedAndTheStoreStartsEmpty)
{
    TemporaryDefaults defaults;
    ScopedErrorTracker tracker;
    std::filesystem::create_directories(defaults.storeFolder());
    const auto file = defaults.storeFolder() / "defaults.json";
    const std::string garbage = "{\"hints\": 3e999, \"sounds\": [";
    platform::writeFileAtomically(file, Data(garbage.begin(), garbage.end()));

    auto store = UserDefaults::standard();
    EXPECT_TRUE(store->dictionaryRepresentation().empty());
    ASSERT_EQ(tracker->count(), 1u);
    EXPECT_EQ(tracker->errors()[0].domain(), "[Assertion]: Corrupt User Defaults");

    // The unreadable file is kept, under another name, for a person to look at.
    const auto aside = asideCopies(defaults.storeFolder());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(fileText(aside[0]), garbage);
    EXPECT_NE(tracker->errors()[0].userInfo().at("message").find(aside[0].string()), std::string::npos);

    // The game goes on: new values are saved in a fresh file.
    store->set(1, "hints");
    EXPECT_EQ(relaunch()->integer("hints"), 1);
    EXPECT_EQ(tracker->count(), 1u);
}

TEST(UserDefaults, OneUnreadableValueCostsOnlyItself)
{
    // Among good values, one bad value of each kind that a damaged or hand-edited file
    // can hold. The good ones must all be read, the bad one reported by its key.
    const std::string good = R"("hints": 3, "consent-status": {"$data": "eyJzdGF0dXMiOiJhZ3JlZWQifQ=="}, )"
                             R"("nan": {"$double": "nan"}, "sounds": ["fx", "music"])";
    struct Case {
        const char* what;
        std::string member;
    };
    const Case cases[] = {
        { "a number beyond a double", R"("bad": 1e400)" },
        { "a NaN token", R"("bad": NaN)" },
        { "an Infinity token", R"("bad": [1, -Infinity])" },
        { "ill-formed UTF-8 in a text", "\"bad\": \"caf\xE9\"" },
        { "ill-formed UTF-8 in a key", "\"bad\xFF\": 1" },
        { "an undecodable data tag", R"("bad": {"$data": "***"})" },
        { "a data tag that is no text", R"("bad": {"$data": 5})" },
        { "an undecodable double tag", R"("bad": {"$double": "huge"})" },
        { "an array nested 21000 deep", "\"bad\": " + std::string(21000, '[') + std::string(21000, ']') },
        { "a value one level too deep", "\"bad\": " + std::string(UserDefaults::maximumDepth + 1, '[')
                + std::string(UserDefaults::maximumDepth + 1, ']') },
        { "a broken token", R"("bad": tru)" },
    };
    for (const auto& [what, member] : cases) {
        for (const bool badFirst : { true, false }) {
            TemporaryDefaults defaults;
            ScopedErrorTracker tracker;
            std::filesystem::create_directories(defaults.storeFolder());
            const std::string text = "{" + (badFirst ? member + ", " + good : good + ", " + member) + "}";
            platform::writeFileAtomically(defaults.storeFolder() / "defaults.json", Data(text.begin(), text.end()));

            auto store = UserDefaults::standard();
            EXPECT_EQ(store->integer("hints"), 3) << what;
            EXPECT_EQ(store->data("consent-status"), (Data { '{', '"', 's', 't', 'a', 't', 'u', 's', '"', ':', '"', 'a',
                                                          'g', 'r', 'e', 'e', 'd', '"', '}' })) << what;
            EXPECT_TRUE(std::isnan(store->doubleValue("nan").value_or(0))) << what;
            EXPECT_EQ(store->object("sounds"), Value::array({ "fx", "music" })) << what;
            EXPECT_EQ(store->dictionaryRepresentation().size(), 4u) << what;
            ASSERT_EQ(tracker->count(), 1u) << what;
            EXPECT_EQ(tracker->errors()[0].domain(), "[Assertion]: Unreadable User Defaults Values") << what;
            EXPECT_NE(tracker->errors()[0].userInfo().at("message").find("\"bad"), std::string::npos) << what;

            // The file stays where it is until the next save, which keeps every readable
            // value and, before it writes the file without the bad one, the file as it was
            // beside it, once.
            EXPECT_EQ(asideCopies(defaults.storeFolder()).size(), 0u) << what;
            store->set(4, "hints");
            store->set(5, "hints");
            const auto aside = asideCopies(defaults.storeFolder());
            ASSERT_EQ(aside.size(), 1u) << what;
            EXPECT_EQ(fileText(aside[0]), text) << what;
            ASSERT_EQ(tracker->count(), 2u) << what;
            EXPECT_NE(tracker->errors()[1].userInfo().at("message").find(aside[0].string()), std::string::npos) << what;
            store = relaunch();
            EXPECT_EQ(store->dictionaryRepresentation().size(), 4u) << what;
            EXPECT_EQ(store->integer("hints"), 5) << what;
            store->set(6, "hints");
            EXPECT_EQ(asideCopies(defaults.storeFolder()).size(), 1u) << what;
            EXPECT_EQ(tracker->count(), 2u) << what;
        }
    }
}

// A key read from the file is quoted in the report as it is, and the report is escaped once,
// as a whole, where it is shown: escaped twice, the key's backslash would read as two.
TEST(UserDefaults, AKeyInAReportIsEscapedOnceOnStandardError)
{
    TemporaryDefaults defaults;
    std::filesystem::create_directories(defaults.storeFolder());
    const std::string text = R"({"ok": 1, "na\\me\u001b": {"$data": 5}})";
    platform::writeFileAtomically(defaults.storeFolder() / "defaults.json", Data(text.begin(), text.end()));
    const auto previous = platform::setProblemReporter({});
    testing::internal::CaptureStderr();
    EXPECT_EQ(UserDefaults::standard()->integer("ok"), 1);
    const std::string said = testing::internal::GetCapturedStderr();
    platform::setProblemReporter(previous);
    EXPECT_NE(said.find(R"(: left out "na\\me\x1b": bad data value; every other value is kept)"), std::string::npos) << said;
}

TEST(UserDefaults, AValueTooDeepToReadBackIsRefusedWhenSet)
{
    TemporaryDefaults defaults;
    ScopedErrorTracker tracker;
    auto store = UserDefaults::standard();
    store->set(Value::array({ 1 }), "list");
    std::vector<std::optional<Value>> seen;
    auto observation = store->observe("list", [&](const std::optional<Value>& value) { seen.push_back(value); });

    Value deep = 1;
    for (int level = 0; level < 100000; ++level) {
        Value outer = Value::array();
        outer.push_back(std::move(deep));
        deep = std::move(outer);
    }
    store->set(std::move(deep), "list");
    EXPECT_EQ(store->object("list"), Value::array({ 1 }));
    EXPECT_TRUE(seen.empty());
    ASSERT_EQ(tracker->count(), 1u);
    EXPECT_EQ(tracker->errors()[0].domain(), "[Assertion]: Unstorable User Defaults Value");

    // The deepest value that may be stored, with a data tag at the bottom, reads back.
    Value deepest = Value::binary({ 1, 2 });
    for (std::size_t level = 0; level < UserDefaults::maximumDepth; ++level)
        deepest = Value::array({ std::move(deepest) });
    store->set(deepest, "deepest");
    EXPECT_EQ(relaunch()->object("deepest"), deepest);
    EXPECT_EQ(tracker->count(), 1u);
}

TEST(UserDefaults, OnlyARegularFileIsReadAndAnythingElseIsReportedOnceAndLeftAlone)
{
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
    };
    const Case cases[] = {
        { "a FIFO, which would block a read for ever",
            [](const std::filesystem::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); } },
        { "a link to an endless device",
            [](const std::filesystem::path& file) { std::filesystem::create_symlink("/dev/zero", file); } },
    };
    for (const auto& [what, make] : cases) {
        TemporaryDefaults defaults;
        ScopedErrorTracker tracker;
        std::filesystem::create_directories(defaults.storeFolder());
        const auto file = defaults.storeFolder() / "defaults.json";
        make(file);
        const auto type = std::filesystem::symlink_status(file).type();

        auto store = UserDefaults::standard();
        EXPECT_TRUE(store->dictionaryRepresentation().empty()) << what;
        store->set(1, "hints");
        store->set(2, "hints");
        EXPECT_EQ(store->integer("hints"), 2) << what;  // kept in memory
        ASSERT_EQ(tracker->count(), 1u) << what;
        EXPECT_EQ(tracker->errors()[0].domain(), "[Assertion]: Corrupt User Defaults") << what;
        EXPECT_EQ(std::filesystem::symlink_status(file).type(), type) << what;
    }
}

TEST(UserDefaults, AFileLargerThanAnySettingsIsNotRead)
{
    TemporaryDefaults defaults;
    ScopedErrorTracker tracker;
    std::filesystem::create_directories(defaults.storeFolder());
    const auto file = defaults.storeFolder() / "defaults.json";
    platform::writeFileAtomically(file, Data {});
    std::filesystem::resize_file(file, UserDefaults::maximumFileSize + 1);
    EXPECT_TRUE(UserDefaults::standard()->dictionaryRepresentation().empty());
    ASSERT_EQ(tracker->count(), 1u);
    EXPECT_EQ(tracker->errors()[0].domain(), "[Assertion]: Corrupt User Defaults");
}

TEST(UserDefaults, TwoCopiesOfTheProgramKeepEachOthersKeys)
{
    TemporaryDefaults defaults;
    auto first = UserDefaults::standard();
    first->set(1, "shared");
    first->set(1, "removed-by-second");
    // A second process opens the same file: a second store object over it.
    UserDefaults::resetForTesting();
    auto second = UserDefaults::standard();
    ASSERT_NE(first, second);

    std::vector<std::thread> copies;
    for (const auto& [store, name] : { std::pair { first, "first" }, std::pair { second, "second" } })
        copies.emplace_back([store, name] {
            for (int i = 0; i < 100; ++i)
                store->set(i, std::string(name) + "-" + std::to_string(i));
        });
    for (auto& copy : copies)
        copy.join();
    second->removeObject("removed-by-second");
    first->set(2, "shared");  // a key written by both keeps the last save's value

    auto store = relaunch();
    EXPECT_EQ(store->dictionaryRepresentation().size(), 201u);
    EXPECT_EQ(store->integer("first-99"), 99);
    EXPECT_EQ(store->integer("second-0"), 0);
    EXPECT_EQ(store->integer("shared"), 2);
    EXPECT_FALSE(store->object("removed-by-second"));
}

TEST(UserDefaults, FilesThatAreNotAStoreCountAsCorrupt)
{
    for (const std::string content : { "[1, 2]", "\"text\"", "{\"blob\": {\"$data\": \"***\"}}", "", "{\"a\": NaN" }) {
        TemporaryDefaults defaults;
        ScopedErrorTracker tracker;
        std::filesystem::create_directories(defaults.storeFolder());
        platform::writeFileAtomically(defaults.storeFolder() / "defaults.json", Data(content.begin(), content.end()));
        EXPECT_TRUE(UserDefaults::standard()->dictionaryRepresentation().empty()) << content;
        EXPECT_EQ(tracker->count(), 1u) << content;
    }
}

TEST(UserDefaults, ACrashedSaveLeavesTheLastCompleteStore)
{
    TemporaryDefaults defaults;
    UserDefaults::standard()->set(7, "hints");
    // What a save that died before its rename leaves behind: a stray temporary file.
    const std::string partial = "{\"hints\": 8, \"sou";
    platform::writeFileAtomically(defaults.storeFolder() / ".defaults.json.tmp-abc123", Data(partial.begin(), partial.end()));

    ScopedErrorTracker tracker;
    auto store = relaunch();
    EXPECT_EQ(store->integer("hints"), 7);
    EXPECT_EQ(tracker->count(), 0u);
}

TEST(UserDefaults, ASaveReplacesTheFileAndNeverWritesIntoIt)
{
    // A save written into the old file would, cut short by a crash, leave part of the new
    // text or none. The store writes a new file and renames it over the old one, so the old
    // file stays whole to the end: a second link to it still reads what it held before.
    TemporaryDefaults defaults;
    UserDefaults::standard()->set(7, "hints");
    auto store = relaunch();
    const auto file = store->filePath();
    const std::string before = fileText(file);
    const auto held = defaults.storeFolder() / "held-by-a-reader";
    std::filesystem::create_hard_link(file, held);

    store->set(8, "hints");
    EXPECT_EQ(fileText(held), before);
    struct stat old { }, current { };
    ASSERT_EQ(::stat(held.c_str(), &old), 0);
    ASSERT_EQ(::stat(file.c_str(), &current), 0);
    EXPECT_NE(current.st_ino, old.st_ino);
    EXPECT_EQ(relaunch()->integer("hints"), 8);
}

TEST(UserDefaults, AFileSpoiledAfterLoadingIsKeptOnceAndTheNextSaveWritesTheStoresValues)
{
    // Another program spoils the file while the game runs, after the store has read it.
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> spoil;
        std::optional<std::string> kept;  // what the one copy beside the file holds
    };
    const std::string garbage = "not a store {\"hints\": ";
    const Case cases[] = {
        { "garbage written over it",
            [&](const std::filesystem::path& file) { platform::writeFileAtomically(file, Data(garbage.begin(), garbage.end())); },
            garbage },
        { "removed", [](const std::filesystem::path& file) { std::filesystem::remove(file); }, std::nullopt },
    };
    for (const auto& [what, spoil, kept] : cases) {
        TemporaryDefaults defaults;
        ScopedErrorTracker tracker;
        UserDefaults::standard()->set(3, "hints");
        UserDefaults::standard()->set(true, "sounds");
        auto store = relaunch();
        spoil(store->filePath());

        store->set(4, "hints");
        store->set(5, "hints");  // the copy is kept once, not at every save
        const auto aside = asideCopies(defaults.storeFolder());
        if (kept) {
            ASSERT_EQ(aside.size(), 1u) << what;
            EXPECT_EQ(fileText(aside[0]), *kept) << what;
            ASSERT_EQ(tracker->count(), 1u) << what;
            EXPECT_EQ(tracker->errors()[0].domain(), "[Assertion]: Unreadable User Defaults Values") << what;
            EXPECT_NE(tracker->errors()[0].userInfo().at("message").find(aside[0].string()), std::string::npos) << what;
        } else {
            EXPECT_TRUE(aside.empty()) << what;
            EXPECT_EQ(tracker->count(), 0u) << what;
        }
        // The new file holds every value of the store, not only the one written since.
        const auto expected = std::map<std::string, Value> { { "hints", 5 }, { "sounds", true } };
        EXPECT_EQ(relaunch()->dictionaryRepresentation(), expected) << what;
        EXPECT_EQ(tracker->count(), kept ? 1u : 0u) << what;
    }
}

TEST(UserDefaults, AValueSpoiledAfterLoadingTakesTheStoresValueAtTheNextSave)
{
    // Another program spoils one value of the file while the game runs and adds a key of
    // its own; the store then writes another key and removes one.
    struct Case {
        const char* what;
        std::string spoiled;  // what the file's "hints" holds instead of 3
    };
    const Case cases[] = {
        { "a broken data tag", R"({"$data": 5})" },
        { "a number beyond a double", "1e400" },
        { "a broken token", "tru" },
    };
    for (const auto& [what, spoiled] : cases) {
        TemporaryDefaults defaults;
        ScopedErrorTracker tracker;
        UserDefaults::standard()->set(3, "hints");
        UserDefaults::standard()->set(true, "sounds");
        UserDefaults::standard()->set(1, "removed");
        auto store = relaunch();
        const std::string before = fileText(store->filePath());
        const auto hints = before.find("\"hints\": 3");
        ASSERT_NE(hints, std::string::npos) << before;
        const std::string text = "{\"other\": 7, " + before.substr(1, hints - 1) + "\"hints\": " + spoiled
            + before.substr(hints + std::string("\"hints\": 3").size());
        platform::writeFileAtomically(store->filePath(), Data(text.begin(), text.end()));

        store->set(1, "level");
        store->removeObject("removed");  // the copy is kept once, not at every save
        const auto aside = asideCopies(defaults.storeFolder());
        ASSERT_EQ(aside.size(), 1u) << what;
        EXPECT_EQ(fileText(aside[0]), text) << what;
        const auto expected = std::map<std::string, Value> { { "hints", 3 }, { "sounds", true }, { "level", 1 }, { "other", 7 } };
        EXPECT_EQ(relaunch()->dictionaryRepresentation(), expected) << what;
        ASSERT_EQ(tracker->count(), 1u) << what;
        EXPECT_EQ(tracker->errors()[0].domain(), "[Assertion]: Unreadable User Defaults Values") << what;
    }
}

TEST(UserDefaults, AFailedSaveIsReportedOnceAndKeepsTheValueInMemory)
{
    TemporaryDefaults defaults;
    ScopedErrorTracker tracker;
    auto store = UserDefaults::standard();
    // A folder where the store file should be: saving cannot succeed.
    std::filesystem::create_directories(store->filePath());
    store->set(1, "a");
    store->set(2, "b");
    EXPECT_EQ(store->integer("a"), 1);
    EXPECT_EQ(store->integer("b"), 2);
    ASSERT_EQ(tracker->count(), 1u);
    EXPECT_EQ(tracker->errors()[0].domain(), "[Assertion]: Cannot Save User Defaults");
    EXPECT_TRUE(std::filesystem::is_directory(store->filePath()));
}

TEST(UserDefaults, WritesFromSeveralThreadsAreAllKept)
{
    TemporaryDefaults defaults;
    auto store = UserDefaults::standard();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([store, t] {
            for (int i = 0; i < 25; ++i)
                store->set(i, "key-" + std::to_string(t) + "-" + std::to_string(i));
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(relaunch()->dictionaryRepresentation().size(), 100u);
}
