#include "Sources/Common/Model/Classification/DoodleClassification.hpp"
#include "tests/support/RecordingErrorTracker.hpp"

#include <gtest/gtest.h>
#include <limits>

namespace {

std::vector<double> scores(const std::vector<DoodleCandidate>& candidates)
{
    std::vector<double> result;
    for (const DoodleCandidate& candidate : candidates)
        result.push_back(candidate.score);
    return result;
}

DoodleAnswer catAnswer()
{
    DoodleAnswer answer;
    answer.doodle = Doodle::cat;
    answer.similarDoodles = {Doodle::tiger, Doodle::lion};
    return answer;
}

} // namespace

TEST(DoodleClassification, TopKeepsTheBestAboveTheThreshold)
{
    std::vector<DoodleCandidate> candidates = {{"a", 0.6}, {"b", 0.05}, {"c", 0.2}, {"d", 0.1}, {"e", 0.07}};
    EXPECT_EQ(scores(top(candidates, 3, 0.05)), (std::vector<double> {0.6, 0.2, 0.1}));
    EXPECT_EQ(scores(top(candidates, std::numeric_limits<std::size_t>::max(), 0.05)),
        (std::vector<double> {0.6, 0.2, 0.1, 0.07}));
    EXPECT_TRUE(top(candidates, 0, 0.0).empty());
    EXPECT_TRUE(top({}, 3, 0.0).empty());
}

TEST(DoodleClassification, TopKeepsTheGivenOrderOfEqualScores)
{
    std::vector<DoodleCandidate> candidates = {{"x", 0.3}, {"y", 0.5}, {"z", 0.3}, {"w", 0.3}};
    std::vector<DoodleCandidate> best = top(candidates, 3, 0.05);
    ASSERT_EQ(best.size(), 3u);
    EXPECT_EQ(best[0].label, "y");
    EXPECT_EQ(best[1].label, "x");
    EXPECT_EQ(best[2].label, "z");
}

TEST(DoodleClassification, MatchesAnAnswerScoringAboveTwoPercentAnywhere)
{
    struct Row {
        const char* what;
        std::vector<DoodleCandidate> candidates;
        bool matches;
    };
    const Row rows[] = {
        {"answer at exactly 0.02", {{"dog", 0.9}, {"cat", 0.02}}, false},
        {"answer just above, ranked last", {{"dog", 0.9}, {"horse", 0.05}, {"cat", 0.0201}}, true},
        {"a similar doodle", {{"dog", 0.5}, {"lion", 0.3}}, true},
        {"only other doodles", {{"dog", 0.5}, {"horse", 0.3}}, false},
        {"no candidates", {}, false},
    };
    for (const Row& row : rows) {
        ScopedErrorTracker tracker;
        EXPECT_EQ(matches(catAnswer(), row.candidates), row.matches) << row.what;
        EXPECT_EQ(tracker->count(), 0u) << row.what;
    }
}

TEST(DoodleClassification, ReportsAnUnknownLabelEachTimeItIsExamined)
{
    ScopedErrorTracker tracker;
    std::vector<DoodleCandidate> candidates = {{"unicorn", 0.5}, {"cat", 0.3}};
    EXPECT_TRUE(matches(catAnswer(), candidates));
    EXPECT_TRUE(matches(catAnswer(), candidates));
    ASSERT_EQ(tracker->count(), 2u);
    EXPECT_NE(tracker->errors()[0].domain().find("Unknown Doodle Label"), std::string::npos);
    EXPECT_NE(tracker->errors()[0].domain().find("nicorn"), std::string::npos);

    // Not examined: the answer matched first, or the label scored too low.
    tracker->clear();
    EXPECT_TRUE(matches(catAnswer(), {{"cat", 0.6}, {"unicorn", 0.3}}));
    EXPECT_FALSE(matches(catAnswer(), {{"dog", 0.6}, {"unicorn", 0.01}}));
    EXPECT_EQ(tracker->count(), 0u);
}
