#include "Sources/Common/Model/Riddle/Riddle.hpp"
#include "Sources/Services/Sounds/SoundType.hpp"
#include "tests/support/RecordingErrorTracker.hpp"

#include <gtest/gtest.h>

TEST(StoredCollections, ABadProgressEntryCostsOnlyItself)
{
    ScopedErrorTracker tracker;
    const auto stored = nlohmann::json::parse(R"({"0": "solved", "1": "Solved", "2": "skipped", "3": 4, "4": "notSolved"})");
    const auto progress = stored.get<std::map<std::string, Riddle::State>>();
    EXPECT_EQ(progress,
        (std::map<std::string, Riddle::State> {
            { "0", Riddle::State::solved }, { "2", Riddle::State::skipped }, { "4", Riddle::State::notSolved } }));
    ASSERT_EQ(tracker->count(), 2u);
    EXPECT_EQ(tracker->domains().front(), "[Assertion]: Unreadable Stored Entry");
    EXPECT_NE(tracker->errors().front().userInfo().at("message").find("\"1\""), std::string::npos);

    EXPECT_THROW((nlohmann::json::array().get<std::map<std::string, Riddle::State>>()), std::exception);
    EXPECT_EQ(nlohmann::json(progress).dump(), R"({"0":"solved","2":"skipped","4":"notSolved"})");

    // The same bad entry read again is not reported again.
    (void)stored.get<std::map<std::string, Riddle::State>>();
    EXPECT_EQ(tracker->count(), 2u);
}

TEST(StoredCollections, ABadSoundKindCostsOnlyItself)
{
    ScopedErrorTracker tracker;
    const auto stored = nlohmann::json::parse(R"(["fx", "haptics", "vibration", null, "fx"])");
    EXPECT_EQ(stored.get<std::set<SoundType>>(), (std::set<SoundType> { SoundType::fx, SoundType::vibration }));
    EXPECT_EQ(tracker->count(), 2u);
    EXPECT_EQ(nlohmann::json::array().get<std::set<SoundType>>(), std::set<SoundType> {});
    EXPECT_EQ(nlohmann::json(std::set<SoundType> { SoundType::music, SoundType::fx }).dump(), R"(["fx","music"])");
    EXPECT_THROW(nlohmann::json::object().get<std::set<SoundType>>(), std::exception);
}
