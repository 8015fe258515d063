#include "TovrinUserDefaults/BaseUserDefaultsStorage.hpp"
#include "TovrinUserDefaults/UserDefaultsBacked.hpp"
#include "TovrinUserDefaults/UserDefaultsBackedData.hpp"

#include "platform/rx/DisposeBag.hpp"
#include "tests/support/RecordingErrorTracker.hpp"
#include "tests/support/TemporaryDirectory.hpp"

#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>

using platform::UserDefaults;

namespace {

enum class Status { agreed, disagreed };
void to_json(nlohmann::json& json, Status status) { json = status == Status::agreed ? "agreed" : "disagreed"; }
void from_json(const nlohmann::json& json, Status& status)
{
    const auto text = json.get<std::string>();
    if (text != "agreed" && text != "disagreed")
        throw std::invalid_argument("unknown status " + text);
    status = text == "agreed" ? Status::agreed : Status::disagreed;
}

// A settings object as the game declares one.
class Settings : public BaseUserDefaultsStorage {
public:
    explicit Settings(std::shared_ptr<UserDefaults> storage)
        : BaseUserDefaultsStorage(storage)
        , hints("hints", 1, storage)
        , autocheckAnswer("autocheck-answer", std::nullopt, storage)
        , sounds("sounds", { "fx", "music", "vibration" }, storage)
        , riddles("riddles-state", {}, storage)
    {
    }

    UserDefaultsBacked<int> hints;
    UserDefaultsBacked<std::optional<bool>> autocheckAnswer;
    UserDefaultsBackedData<std::set<std::string>> sounds;
    UserDefaultsBackedData<std::map<std::string, std::string>> riddles;
};

template <class T>
void record(const platform::Observable<T>& stream, platform::DisposeBag& bag, std::vector<T>& into)
{
    bag += stream.subscribe([&into](const T& value) { into.push_back(value); });
}

} // namespace

TEST(UserDefaultsBacked, DefaultsWritesAndARelaunch)
{
    TemporaryDefaults defaults;
    {
        Settings settings(UserDefaults::standard());
        EXPECT_EQ(settings.storage(), UserDefaults::standard());
        EXPECT_EQ(settings.hints.value(), 1);
        EXPECT_EQ(settings.autocheckAnswer.value(), std::nullopt);
        EXPECT_EQ(settings.sounds.value(), (std::set<std::string> { "fx", "music", "vibration" }));
        EXPECT_TRUE(settings.riddles.value().empty());

        settings.hints = settings.hints + 2;
        settings.autocheckAnswer = false;
        settings.sounds = { "music" };
        settings.riddles = { { "0", "solved" } };
    }
    UserDefaults::resetForTesting();
    Settings settings(UserDefaults::standard());
    EXPECT_EQ(settings.hints.value(), 3);
    EXPECT_EQ(settings.autocheckAnswer.value(), false);
    EXPECT_EQ(settings.sounds.value(), std::set<std::string> { "music" });
    EXPECT_EQ(settings.riddles.value(), (std::map<std::string, std::string> { { "0", "solved" } }));

    // How they are kept: the direct value as it is, the coded one as JSON data.
    EXPECT_EQ(settings.storage()->integer("hints"), 3);
    const auto data = settings.storage()->data("sounds");
    ASSERT_TRUE(data);
    EXPECT_EQ(std::string(data->begin(), data->end()), "[\"music\"]");

    settings.autocheckAnswer = std::nullopt;  // absent again: the key is removed
    EXPECT_FALSE(settings.storage()->object("autocheck-answer"));
}

TEST(UserDefaultsBacked, TheProjectedValueDeliversTheCurrentValueThenEveryWrite)
{
    TemporaryDefaults defaults;
    Settings settings(UserDefaults::standard());
    UserDefaultsBacked<int> sameKey("hints", 1);
    platform::DisposeBag bag;
    std::vector<int> hints;
    std::vector<std::set<std::string>> sounds;
    record(settings.hints.projectedValue(), bag, hints);
    record(settings.sounds.projectedValue(), bag, sounds);
    EXPECT_EQ(hints, std::vector<int> { 1 });

    settings.hints = 4;
    sameKey = 5;                                  // another wrapper on the same key
    UserDefaults::standard()->set(6, "hints");    // or the store itself
    UserDefaults::standard()->removeObject("hints");
    EXPECT_EQ(hints, (std::vector<int> { 1, 4, 5, 6, 1 }));

    settings.sounds = {};
    EXPECT_EQ(sounds.size(), 2u);
    EXPECT_TRUE(sounds.back().empty());
}

TEST(UserDefaultsBacked, AnUndecodableValueReadsAsTheDefaultIsReportedOnceAndNeverEndsTheStream)
{
    TemporaryDefaults defaults;
    ScopedErrorTracker tracker;
    auto store = UserDefaults::standard();
    UserDefaultsBacked<int> hints("hints", 1);
    UserDefaultsBackedData<Status> consent("consent-status", Status::disagreed);
    platform::DisposeBag bag;
    std::vector<Status> statuses;
    int ends = 0;
    bag += consent.projectedValue().subscribe([&](const Status& s) { statuses.push_back(s); },
        [&](std::exception_ptr) { ++ends; }, [&] { ++ends; });

    const struct {
        UserDefaults::Value stored;
    } badHints[] = { { "5" }, { 2.5 }, { true }, { 1e20 }, { UserDefaults::dataValue({ '5' }) } };
    for (const auto& c : badHints) {
        tracker->clear();
        store->set(c.stored, "hints");
        EXPECT_EQ(hints.value(), 1) << c.stored.dump();
        EXPECT_EQ(hints.value(), 1);
        EXPECT_EQ(tracker->count(), 1u) << c.stored.dump();  // once, however often it is read
        store->set(2, "hints");
        EXPECT_EQ(hints.value(), 2);
    }
    EXPECT_EQ(tracker->errors()[0].domain(), "[Assertion]: Undecodable Stored Value");

    tracker->clear();
    const std::string maybe = "\"maybe\"";
    store->set(platform::Data(maybe.begin(), maybe.end()), "consent-status");  // not a status
    store->set("agreed", "consent-status");                                    // not data
    EXPECT_EQ(consent.value(), Status::disagreed);
    consent = Status::agreed;                                                  // the stream goes on
    EXPECT_EQ(statuses, (std::vector<Status> { Status::disagreed, Status::disagreed, Status::disagreed, Status::agreed }));
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(tracker->count(), 1u);
}
