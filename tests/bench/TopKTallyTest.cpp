#include "bench/quality/TopKTally.hpp"

#include <gtest/gtest.h>

namespace {

using Counts = TopKTally::Counts;

} // namespace

TEST(TopKTally, CountsEachRankIntoEveryKItFitsAndSumsAndAveragesTheCategories)
{
    TopKTally tally;
    tally.record("cat", 0);             // top 1, 3 and 5
    tally.record("cat", 2);             // top 3 and 5
    tally.record("cat", 5);             // none: the sixth answer
    tally.record("cat", std::nullopt);  // not named at all
    tally.record("dog", 4);             // top 5 only

    ASSERT_EQ(tally.categories().size(), 2u);
    EXPECT_EQ(tally.categories().at("cat"), (Counts { 4, { 1, 2, 2 } }));
    EXPECT_EQ(tally.categories().at("dog"), (Counts { 1, { 0, 0, 1 } }));
    EXPECT_EQ(tally.overall(), (Counts { 5, { 1, 2, 3 } }));
    EXPECT_DOUBLE_EQ(tally.overall().share(2), 0.6);

    // Each category counts once, however many drawings it has.
    auto mean = tally.meanOverCategories();
    EXPECT_DOUBLE_EQ(mean[0], (0.25 + 0) / 2);
    EXPECT_DOUBLE_EQ(mean[1], (0.5 + 0) / 2);
    EXPECT_DOUBLE_EQ(mean[2], (0.5 + 1) / 2);
}

TEST(TopKTally, NothingRecordedGivesZeroSharesNotNaN)
{
    TopKTally tally;
    EXPECT_EQ(tally.overall(), Counts {});
    EXPECT_EQ(tally.overall().share(0), 0.0);
    EXPECT_EQ(tally.meanOverCategories()[2], 0.0);
}

TEST(TopKTally, RankOfIsThePositionOfTheLabel)
{
    const std::vector<DoodleCandidate> candidates { { "dog", 0.7 }, { "cat", 0.2 }, { "cow", 0.1 } };
    EXPECT_EQ(rankOf("dog", candidates), 0u);
    EXPECT_EQ(rankOf("cow", candidates), 2u);
    EXPECT_EQ(rankOf("owl", candidates), std::nullopt);
    EXPECT_EQ(rankOf("dog", {}), std::nullopt);
}
