#include "Sources/Common/Model/Riddle/Riddle.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <unordered_set>

TEST(RiddleState, RawValuesAreTheCaseNamesExactly)
{
    EXPECT_EQ(rawValue(Riddle::State::notSolved), "notSolved");
    EXPECT_EQ(fromRawValue<Riddle::State>("skipped"), Riddle::State::skipped);
    EXPECT_EQ(fromRawValue<Riddle::State>("Solved"), std::nullopt);
    EXPECT_EQ(fromRawValue<Riddle::State>("notsolved"), std::nullopt);
    EXPECT_EQ(fromRawValue<Riddle::State>(""), std::nullopt);
}

TEST(RiddleState, CodesAsASingleText)
{
    EXPECT_EQ(nlohmann::json(Riddle::State::solved).dump(), R"("solved")");
    EXPECT_EQ(nlohmann::json::parse(R"("skipped")").get<Riddle::State>(), Riddle::State::skipped);
    EXPECT_THROW(nlohmann::json::parse(R"("SOLVED")").get<Riddle::State>(), DataCorruptedError);
    EXPECT_THROW(nlohmann::json::parse("1").get<Riddle::State>(), nlohmann::json::type_error);
}

TEST(Riddle, CopiesWithOneFieldChanged)
{
    Riddle riddle;
    riddle.question = "q";
    riddle.content = Riddle::Content::mathExpression("1 + 2 = ?");
    riddle.answer = Riddle::Answer::math(MathAnswer { 3 });

    const Riddle renumbered = riddle.set(&Riddle::id, std::string("12"));
    EXPECT_EQ(renumbered.id, "12");
    EXPECT_EQ(riddle.id, "");
    EXPECT_NE(renumbered, riddle);
    EXPECT_EQ(renumbered.set(&Riddle::id, std::string()), riddle);

    EXPECT_EQ(riddle.content.kind(), Riddle::Content::Kind::mathExpression);
    ASSERT_NE(riddle.content.as<Riddle::Content::MathExpression>(), nullptr);
    EXPECT_EQ(riddle.content.as<Riddle::Content::Expression>(), nullptr);
    ASSERT_NE(riddle.answer.mathAnswer(), nullptr);
    EXPECT_EQ(riddle.answer.doodleAnswer(), nullptr);
}

TEST(MathAnswer, EqualityAndHashingUseTheValue)
{
    std::unordered_set<MathAnswer> answers { MathAnswer { 3 }, MathAnswer { 3 }, MathAnswer { -3 } };
    EXPECT_EQ(answers.size(), 2u);
}
