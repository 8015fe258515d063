#include "bench/quality/AnswerAcceptance.hpp"

#include <gtest/gtest.h>

namespace {

Riddle doodleRiddle(Doodle answer, std::vector<Doodle> similar)
{
    Riddle riddle;
    riddle.answer = Riddle::Answer::doodle(DoodleAnswer { answer, std::move(similar), {}, {} });
    return riddle;
}

Riddle numberRiddle(std::int64_t value)
{
    Riddle riddle;
    riddle.answer = Riddle::Answer::math(MathAnswer { value });
    return riddle;
}

} // namespace

TEST(AnswerAcceptance, CountsTheDrawingsOfEachAnswerThatTheGameAccepts)
{
    // A number riddle, a cat that also takes a lion, a plain cat, and a dog.
    AnswerAcceptance acceptance({ numberRiddle(3), doodleRiddle(Doodle::cat, { Doodle::lion }),
        doodleRiddle(Doodle::cat, {}), doodleRiddle(Doodle::dog, {}) });
    // Each record says whether some answer of the drawing's category refused it.
    EXPECT_FALSE(acceptance.record("cat", { { "cat", 0.9 }, { "lion", 0.1 } }));  // both accept
    EXPECT_TRUE(acceptance.record("cat", { { "lion", 0.6 }, { "cat", 0.02 } }));  // only the one taking a lion
    EXPECT_TRUE(acceptance.record("cat", { { "dog", 0.99 }, { "cat", 0.0 } }));   // neither
    EXPECT_FALSE(acceptance.record("owl", { { "owl", 1.0 } }));                   // no riddle's answer

    const auto& answers = acceptance.answers();
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[0].riddle, 1u);
    EXPECT_EQ(answers[0].drawings, 3u);
    EXPECT_EQ(answers[0].accepted, 2u);
    EXPECT_EQ(answers[1].riddle, 2u);
    EXPECT_EQ(answers[1].accepted, 1u);
    EXPECT_DOUBLE_EQ(answers[1].share(), 1.0 / 3);
    // An answer without drawings has no share rather than NaN.
    EXPECT_EQ(answers[2].drawings, 0u);
    EXPECT_EQ(answers[2].share(), 0.0);
}

TEST(AnswerAcceptance, CountsTheDrawingsOfOtherCategoriesThatTheGameWouldAcceptToo)
{
    // A cat that also takes a lion, and a dog.
    AnswerAcceptance acceptance({ doodleRiddle(Doodle::cat, { Doodle::lion }), doodleRiddle(Doodle::dog, {}) });
    acceptance.record("lion", { { "cat", 0.5 }, { "lion", 0.5 } });  // the cat's similar doodle: not a false one
    acceptance.record("owl", { { "owl", 0.9 }, { "lion", 0.05 } });  // accepted for the cat through the lion
    acceptance.record("owl", { { "owl", 0.98 }, { "cat", 0.02 } });  // at the threshold: accepted for neither
    acceptance.record("dog", { { "dog", 0.7 }, { "cat", 0.3 } });    // the dog's own, the cat's false one

    const auto& answers = acceptance.answers();
    EXPECT_EQ(answers[0].others, 3u);
    EXPECT_EQ(answers[0].falselyAccepted, 2u);
    EXPECT_DOUBLE_EQ(answers[0].falseShare(), 2.0 / 3);
    // The lion counts among the dog's other drawings; nothing else is accepted as a dog.
    EXPECT_EQ(answers[1].others, 3u);
    EXPECT_EQ(answers[1].falselyAccepted, 0u);
    EXPECT_EQ(answers[1].drawings, 1u);
    EXPECT_EQ(AnswerAcceptance({ doodleRiddle(Doodle::dog, {}) }).answers()[0].falseShare(), 0.0);
}
