#include "Sources/Common/Model/Riddle/Riddles.hpp"
#include "platform/foundation/UserDefaults.hpp"
#include "platform/rx/DisposeBag.hpp"
#include "tests/support/RecordingErrorTracker.hpp"
#include "tests/support/TemporaryDirectory.hpp"

#include <gtest/gtest.h>

using platform::UserDefaults;
using State = Riddle::State;
using States = Riddles::States;

namespace {

// The progress store over the standard store of a fresh configuration folder, reopened
// from its file on each call, as after a relaunch.
class RiddlesProgressTest : public ::testing::Test {
protected:
    Riddles launch()
    {
        UserDefaults::resetForTesting();
        Riddles::StatesSetting setting("riddles-state", {}, UserDefaults::standard());
        return Riddles::stored([setting] { return setting; });
    }

    // What the store file holds under the key, decoded as plain JSON.
    static nlohmann::json storedRecord()
    {
        const auto data = UserDefaults::standard()->data("riddles-state");
        return data ? nlohmann::json::parse(data->begin(), data->end()) : nlohmann::json();
    }

    TemporaryDefaults defaults_;
};

} // namespace

TEST_F(RiddlesProgressTest, SavesAndReadsBackEachLevel)
{
    Riddles riddles = launch();
    EXPECT_EQ(riddles.stateOfRiddle("0"), State::notSolved);

    riddles.saveRiddleState("3", State::solved);
    riddles.saveRiddleState("7", State::skipped);
    riddles.saveRiddleState("7", State::solved); // a later save wins, whatever the states
    riddles.saveRiddleState("no such level", State::skipped);
    EXPECT_EQ(riddles.stateOfRiddle("3"), State::solved);
    EXPECT_EQ(riddles.stateOfRiddle("59"), State::notSolved) << "the same riddle one round later is its own level";
    EXPECT_EQ(storedRecord(), nlohmann::json::parse(R"({"3": "solved", "7": "solved", "no such level": "skipped"})"));

    riddles = launch();
    EXPECT_EQ(riddles.stateOfRiddle("3"), State::solved);
    EXPECT_EQ(riddles.stateOfRiddle("7"), State::solved);
    EXPECT_EQ(riddles.stateOfRiddle("no such level"), State::skipped);
}

TEST_F(RiddlesProgressTest, ACorruptEntryNeverWipesTheProgress)
{
    ScopedErrorTracker tracker;
    const std::string_view stored = R"({"0": "solved", "1": "finished", "2": "skipped", "3": null})";
    UserDefaults::standard()->set(platform::Data(stored.begin(), stored.end()), "riddles-state");

    Riddles riddles = launch();
    EXPECT_EQ(riddles.stateOfRiddle("0"), State::solved);
    EXPECT_EQ(riddles.stateOfRiddle("1"), State::notSolved);
    EXPECT_EQ(riddles.stateOfRiddle("2"), State::skipped);
    EXPECT_EQ(tracker->count(), 2u) << "each bad entry is reported once, however often it is read";

    // Saving writes back what was read plus the change.
    riddles.saveRiddleState("4", State::solved);
    EXPECT_EQ(storedRecord(), nlohmann::json::parse(R"({"0": "solved", "2": "skipped", "4": "solved"})"));
    riddles = launch();
    EXPECT_EQ(riddles.stateOfRiddle("0"), State::solved);
    EXPECT_EQ(riddles.stateOfRiddle("4"), State::solved);
}

TEST_F(RiddlesProgressTest, AnUnreadableMapReadsAsNoProgressWithoutEndingTheStream)
{
    ScopedErrorTracker tracker;
    Riddles riddles = launch();
    std::vector<States> seen;
    platform::DisposeBag bag;
    bag += riddles.riddlesStates().subscribe([&](const States& states) { seen.push_back(states); });

    UserDefaults::standard()->set(nlohmann::json("not data"), "riddles-state");
    riddles.saveRiddleState("5", State::skipped);
    EXPECT_EQ(seen, (std::vector<States> { {}, {}, { { "5", State::skipped } } }));
    EXPECT_EQ(tracker->count(), 1u);
}
