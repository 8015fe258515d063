#include "Sources/Common/Model/Riddle/Riddle.hpp"
#include "Sources/Common/Utils/EntryWiseDecoding.hpp"
#include "Sources/Services/Sounds/SoundType.hpp"
#include "tests/support/RecordingErrorTracker.hpp"

#include <gtest/gtest.h>

TEST(StoredCollections, ABadProgressEntryCostsOnlyItself)
{
    ScopedErrorTracker tracker;
    const auto stored = nlohmann::json::parse(R"({"0": "solved", "1": "Solved", "2": "skipped", "3": 4, "4": "notSolved"})");
    const auto progress = decodeEntries<Riddle::State>(stored, "riddles-state");
    EXPECT_EQ(progress,
        (std::map<std::string, Riddle::State> {
            { "0", Riddle::State::solved }, { "2", Riddle::State::skipped }, { "4", Riddle::State::notSolved } }));
    ASSERT_EQ(tracker->count(), 2u);
    EXPECT_EQ(tracker->domains().front(), "[Assertion]: Unreadable Stored Entry");
    EXPECT_NE(tracker->errors().front().userInfo().at("message").find("\"1\""), std::string::npos);

    EXPECT_THROW(decodeEntries<Riddle::State>(nlohmann::json::array(), "riddles-state"), std::exception);
}

TEST(StoredCollections, ABadSoundKindCostsOnlyItself)
{
    ScopedErrorTracker tracker;
    const auto stored = nlohmann::json::parse(R"(["fx", "haptics", "vibration", null, "fx"])");
    EXPECT_EQ(decodeElements<SoundType>(stored, "sounds"), (std::set<SoundType> { SoundType::fx, SoundType::vibration }));
    EXPECT_EQ(tracker->count(), 2u);
    EXPECT_EQ(decodeElements<SoundType>(nlohmann::json::array(), "sounds"), std::set<SoundType> {});
    EXPECT_THROW(decodeElements<SoundType>(nlohmann::json::object(), "sounds"), std::exception);
}
