#include "Sources/Services/Settings/AppSettings.hpp"
#include "platform/foundation/UserDefaults.hpp"
#include "platform/rx/DisposeBag.hpp"
#include "tests/support/RecordingErrorTracker.hpp"
#include "tests/support/TemporaryDirectory.hpp"

#include <gtest/gtest.h>

using platform::UserDefaults;

namespace {

void storeJSONData(const std::string& key, std::string_view json)
{
    UserDefaults::standard()->set(platform::Data(json.begin(), json.end()), key);
}

std::string storedJSONData(const std::string& key)
{
    const auto data = UserDefaults::standard()->data(key);
    return data ? std::string(data->begin(), data->end()) : std::string();
}

} // namespace

TEST(AppSettings, DefaultsWithNothingStored)
{
    TemporaryDefaults defaults;
    AppSettings settings(UserDefaults::standard());
    EXPECT_EQ(settings.consentStatus.value(), ConsentStatus::disagreed);
    EXPECT_EQ(settings.sounds.value(), (std::set<SoundType> { SoundType::fx, SoundType::music, SoundType::vibration }));
    EXPECT_EQ(settings.hints.value(), 1);
    EXPECT_TRUE(settings.riddles.value().empty());
    EXPECT_EQ(settings.autocheckAnswer.value(), std::nullopt);
}

TEST(AppSettings, StoresUnderTheirKeysAndSurviveARelaunch)
{
    TemporaryDefaults defaults;
    {
        AppSettings settings(UserDefaults::standard());
        std::vector<int> hints;
        platform::DisposeBag bag;
        bag += settings.hints.projectedValue().subscribe([&](const int& count) { hints.push_back(count); });

        settings.consentStatus = ConsentStatus::agreed;
        settings.sounds = { SoundType::music };
        settings.hints = 4;
        settings.riddles = { { "0", Riddle::State::solved } };
        settings.autocheckAnswer = false;
        EXPECT_EQ(hints, (std::vector<int> { 1, 4 }));
    }
    EXPECT_EQ(storedJSONData("consent-status"), R"({"status":"agreed"})");
    EXPECT_EQ(storedJSONData("sounds"), R"(["music"])");
    EXPECT_EQ(storedJSONData("riddles-state"), R"({"0":"solved"})");
    EXPECT_EQ(UserDefaults::standard()->integer("hints"), 4);
    EXPECT_EQ(UserDefaults::standard()->boolValue("autocheck-answer"), false);

    UserDefaults::resetForTesting();
    AppSettings relaunched(UserDefaults::standard());
    EXPECT_EQ(relaunched.consentStatus.value(), ConsentStatus::agreed);
    EXPECT_EQ(relaunched.sounds.value(), std::set<SoundType> { SoundType::music });
    EXPECT_EQ(relaunched.hints.value(), 4);
    EXPECT_EQ(relaunched.riddles.value().at("0"), Riddle::State::solved);
    EXPECT_EQ(relaunched.autocheckAnswer.value(), false);

    relaunched.autocheckAnswer = std::nullopt; // back to "never chose"
    EXPECT_EQ(UserDefaults::standard()->object("autocheck-answer"), std::nullopt);
}

TEST(AppSettings, AnUnknownSoundKindCostsOnlyItself)
{
    TemporaryDefaults defaults;
    ScopedErrorTracker tracker;
    storeJSONData("sounds", R"(["vibration", "ringtone", "fx"])");
    AppSettings settings(UserDefaults::standard());
    auto sounds = settings.sounds.value();
    EXPECT_EQ(sounds, (std::set<SoundType> { SoundType::fx, SoundType::vibration }));
    EXPECT_EQ(tracker->count(), 1u);

    // Turning music on writes back what was read plus the change.
    sounds.insert(SoundType::music);
    settings.sounds = sounds;
    EXPECT_EQ(storedJSONData("sounds"), R"(["fx","music","vibration"])");
}

TEST(AppSettings, AnUnreadableProgressEntryOrSoundKindCostsOnlyItself)
{
    // One bad entry of each kind among good ones, in the coded progress map and in the
    // coded sound kinds; the good entries must survive reading and the next save.
    struct Case {
        const char* what;
        std::string entry;
        std::string element;
    };
    const std::string deep = std::string(30000, '[') + std::string(30000, ']');
    const Case cases[] = {
        { "a number beyond a double", R"("7": 1e400)", "1e400" },
        { "a NaN token", R"("7": NaN)", "NaN" },
        { "an Infinity token", R"("7": -Infinity)", "Infinity" },
        { "ill-formed UTF-8 in a value", "\"7\": \"sol\xC3\x28ved\"", "\"f\xFFx\"" },
        { "ill-formed UTF-8 in a key", "\"7\xFF\": \"solved\"", "\"\xED\xA0\x80\"" },
        { "a deeply nested value", "\"7\": " + deep, deep },
        { "an unknown state or kind", R"("7": "won")", R"("ringtone")" },
        { "a value of another type", R"("7": [1])", "{}" },
    };
    for (const auto& [what, entry, element] : cases) {
        TemporaryDefaults defaults;
        ScopedErrorTracker tracker;
        storeJSONData("riddles-state", R"({"0": "solved", )" + entry + R"(, "12": "skipped"})");
        storeJSONData("sounds", R"(["music", )" + element + R"(, "vibration"])");
        UserDefaults::resetForTesting();
        AppSettings settings(UserDefaults::standard());

        EXPECT_EQ(settings.riddles.value(),
            (AppSettings::RiddlesStates { { "0", Riddle::State::solved }, { "12", Riddle::State::skipped } }))
            << what;
        EXPECT_EQ(settings.sounds.value(), (std::set<SoundType> { SoundType::music, SoundType::vibration })) << what;
        EXPECT_EQ(tracker->count(), 2u) << what;  // each bad entry reported once
        (void)settings.riddles.value();
        EXPECT_EQ(tracker->count(), 2u) << what;
        for (const auto& domain : tracker->domains())
            EXPECT_EQ(domain, "[Assertion]: Unreadable Stored Entry") << what;

        // Saving one level keeps every other level's progress.
        auto progress = settings.riddles.value();
        progress["3"] = Riddle::State::solved;
        settings.riddles = progress;
        UserDefaults::resetForTesting();
        EXPECT_EQ(AppSettings(UserDefaults::standard()).riddles.value().size(), 3u) << what;
    }
}

TEST(AppSettings, AnUnopenableAppGroupFallsBackToTheStandardStore)
{
    TemporaryDefaults defaults;
    ScopedErrorTracker tracker;
    EXPECT_EQ(AppSettings::sharedStore(""), UserDefaults::standard());
    ASSERT_EQ(tracker->count(), 1u);
    EXPECT_EQ(tracker->domains().front(), "[Assertion]: Invalid Shared Storage");

    tracker->clear();
    const auto suite = AppSettings::sharedStore(AppSettings::appGroupSuiteName());
    EXPECT_NE(suite, UserDefaults::standard());
    EXPECT_EQ(tracker->count(), 0u);
}
