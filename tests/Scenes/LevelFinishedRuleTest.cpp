#include "Sources/Scenes/Map/LevelFinishedRule.hpp"

#include "platform/system/OutsideServiceJournal.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// Runs the rule over recording services and returns what it asked for: "review",
// "interstitial" or "interstitial (disabled)".
std::vector<std::string> run(std::int64_t level, std::int64_t startIndex, bool askToRate, bool interstitialOn = true)
{
    std::vector<std::string> calls;
    const LevelFinishedServices services {
        .askToRate = [=] { return askToRate; },
        .adsStartIndex = [=] { return startIndex; },
        .interstitialOnLevelFinish = [=] { return interstitialOn; },
        .requestReview = [&] { calls.push_back("review"); },
        .showInterstitial =
            [&](const InterstitialPlacement& placement) {
                EXPECT_EQ(placement.name, "level_finished");
                EXPECT_EQ(placement.allowedLoadingTime, 5.0);
                calls.push_back(placement.isEnabled ? "interstitial" : "interstitial (disabled)");
            },
    };
    runLevelFinishedRule(level, services);
    return calls;
}

} // namespace

TEST(LevelFinishedRuleTest, ReviewAtFiveAndTwentyFiveNothingAtEightAndTwentyInterstitialsFromTheStartIndexOn)
{
    using Calls = std::vector<std::string>;
    const Calls review { "review" }, interstitial { "interstitial" }, none;
    struct Case {
        std::int64_t level;
        std::int64_t startIndex;
        bool askToRate;
        Calls expected;
    };
    const Case cases[] {
        { 5, 5, true, review },         // a review level, never an interstitial
        { 25, 1, true, review },
        { 5, 5, false, none },          // the tweak off: no review, and still no interstitial
        { 25, 1, false, none },
        { 8, 1, true, none },           // the two quiet levels
        { 20, 1, true, none },
        { 1, 5, true, none },           // below the start index
        { 4, 5, true, none },
        { 6, 5, true, interstitial },   // with the default 5 the first candidate is 6
        { 7, 5, true, interstitial },
        { 9, 10, true, none },          // a start index of 10: 9 is below it...
        { 10, 10, true, interstitial }, // ...and 10 itself is included
        { 19, 10, false, interstitial },
        { 26, 5, true, interstitial },
        { 168, 5, true, interstitial },
        { 1, 0, true, interstitial },   // a start index of 0 takes every level but the special four
        { 30, 200, true, none },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", start index " + std::to_string(c.startIndex)
            + (c.askToRate ? ", ask to rate" : ""));
        EXPECT_EQ(run(c.level, c.startIndex, c.askToRate), c.expected);
    }
}

TEST(LevelFinishedRuleTest, TheRemoteFlagOffStillRequestsWithADisabledPlacement)
{
    EXPECT_EQ(run(12, 5, true, false), std::vector<std::string> { "interstitial (disabled)" });
}

TEST(LevelFinishedRuleTest, TheLiveReviewRequestIsOnlyJournalled)
{
    const auto services = LevelFinishedServices::live();
    runLevelFinishedRule(25, services);
    runLevelFinishedRule(6, services);  // no controller to present from yet: nothing
    std::ifstream journal(platform::OutsideServiceJournal::defaultPath());
    int reviews = 0;
    for (std::string line; std::getline(journal, line);) {
        const auto entry = nlohmann::json::parse(line);
        reviews += entry["service"] == "store-review" && entry["call"] == "requestReview";
    }
    EXPECT_EQ(reviews, 1);
}
