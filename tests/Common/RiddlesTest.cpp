#include "Sources/Common/Model/Riddle/Riddles.hpp"
#include "Sources/Generated/Strings.hpp"

#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>

namespace {

Riddles catalogueOnly()
{
    Riddles riddles;
    riddles.all = [] { return Riddles::levels(); };
    return riddles;
}

} // namespace

TEST(RiddleCatalogue, HasThreeEqualRoundsNumberedFromZero)
{
    const auto levels = Riddles::levels();
    ASSERT_EQ(Riddles::catalogue().size(), 56u);
    ASSERT_EQ(levels->size(), 168u);
    EXPECT_EQ(levels, Riddles::levels()) << "the list is built once and shared";

    for (std::size_t position = 0; position < levels->size(); ++position) {
        const Riddle& level = (*levels)[position];
        EXPECT_EQ(level.id, std::to_string(position));
        EXPECT_EQ(level.set(&Riddle::id, std::string()), Riddles::catalogue()[position % 56]) << position;
    }
    for (const auto& entry : Riddles::catalogue())
        EXPECT_EQ(entry.id, "");
}

TEST(RiddleCatalogue, CountsByKind)
{
    using Kind = Riddle::Content::Kind;
    std::map<Kind, int> kinds;
    int doodleAnswers = 0;
    int numberAnswers = 0;
    int numberAnsweredPictures = 0;
    std::set<std::string> pictures;
    std::multiset<std::string> previews;
    for (const auto& riddle : Riddles::catalogue()) {
        ++kinds[riddle.content.kind()];
        if (auto picture = riddle.content.as<Riddle::Content::DoodleExpression>())
            pictures.insert(picture->expression.name);
        if (auto picture = riddle.content.as<Riddle::Content::IncompleteImage>())
            pictures.insert(picture->image.name);
        if (auto doodle = riddle.answer.doodleAnswer()) {
            ++doodleAnswers;
            previews.insert(doodle->preview.name);
        } else {
            ++numberAnswers;
            numberAnsweredPictures += riddle.content.kind() == Kind::doodleExpression;
        }
    }
    EXPECT_EQ(kinds[Kind::incompleteImage], 17);
    EXPECT_EQ(kinds[Kind::doodleExpression], 28);
    EXPECT_EQ(kinds[Kind::mathExpression], 10);
    EXPECT_EQ(kinds[Kind::expression], 1);
    EXPECT_EQ(doodleAnswers, 40);
    EXPECT_EQ(numberAnswers, 16);
    EXPECT_EQ(numberAnsweredPictures, 5);

    std::set<std::string> assets = pictures;
    assets.insert(previews.begin(), previews.end());
    EXPECT_EQ(pictures.size(), 45u);
    EXPECT_EQ(previews.size(), 40u);
    EXPECT_EQ(assets.size(), 85u) << "every picture and preview is its own asset";
}

TEST(RiddleCatalogue, EveryAnswerDoodleResolvesToAClassifierLabel)
{
    for (const auto& riddle : Riddles::catalogue()) {
        const auto* answer = riddle.answer.doodleAnswer();
        if (!answer)
            continue;
        std::vector<Doodle> accepted { answer->doodle };
        accepted.insert(accepted.end(), answer->similarDoodles.begin(), answer->similarDoodles.end());
        for (const Doodle doodle : accepted) {
            EXPECT_NE(doodle, Doodle::unknown);
            EXPECT_EQ(fromRawValue<Doodle>(rawValue(doodle)), doodle);
        }
    }
}

TEST(RiddleCatalogue, NotableLevels)
{
    const auto levels = Riddles::levels();

    // The rating level: its question, the range text filled with 1 and 5, answered by 5.
    const Riddle& rating = (*levels)[4];
    EXPECT_EQ(rating.question, Strings::Project::rateOurGame());
    ASSERT_NE(rating.content.as<Riddle::Content::Expression>(), nullptr);
    EXPECT_EQ(rating.content.as<Riddle::Content::Expression>()->text, Strings::Project::fromXToY("1", "5"));
    EXPECT_EQ(rating.answer, Riddle::Answer::math(MathAnswer { 5 }));
    EXPECT_EQ((*levels)[60].id, "60");
    EXPECT_EQ((*levels)[60].set(&Riddle::id, std::string("4")), rating);

    // Level 5 accepts six doodles, its own answer repeated first, only inside its box.
    const auto* teeth = (*levels)[5].answer.doodleAnswer();
    ASSERT_NE(teeth, nullptr);
    EXPECT_EQ(teeth->doodle, Doodle::tooth);
    EXPECT_EQ(teeth->similarDoodles,
        (std::vector<Doodle> { Doodle::tooth, Doodle::line, Doodle::circle, Doodle::leg, Doodle::knee, Doodle::matches }));
    EXPECT_EQ(teeth->box, (DoodleBox { { 0.1, 0.4 }, { 0.3, 0.6 } }));
    EXPECT_EQ((*levels)[5].question, Strings::Project::questionDrawMissing());

    // Half-open boxes: minus infinity on one side.
    const auto* passport = (*levels)[16].answer.doodleAnswer();
    ASSERT_NE(passport, nullptr);
    EXPECT_EQ(passport->box.x.upperBound, 0.6);
    EXPECT_TRUE(std::isinf(passport->box.x.lowerBound));

    EXPECT_EQ((*levels)[55].content, Riddle::Content::mathExpression("2, 3, 5, 8, 13, ?"));
    EXPECT_EQ((*levels)[55].answer, Riddle::Answer::math(MathAnswer { 21 }));
}

TEST(Riddles, IndexOfRiddleMatchesTheIdExactly)
{
    const Riddles riddles = catalogueOnly();
    EXPECT_EQ(riddles.indexOfRiddle("17"), 17u);
    EXPECT_EQ(riddles.indexOfRiddle("167"), 167u);
    EXPECT_EQ(riddles.indexOfRiddle("0"), 0u);
    for (const char* id : { "017", "17 ", " 17", "seventeen", "", "168", "-1" })
        EXPECT_EQ(riddles.indexOfRiddle(id), std::nullopt) << '"' << id << '"';
}
