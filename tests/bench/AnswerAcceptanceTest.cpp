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
    acceptance.record("cat", { { "cat", 0.9 }, { "lion", 0.1 } });   // both accept
    acceptance.record("cat", { { "lion", 0.6 }, { "cat", 0.02 } });  // only the one taking a lion
    acceptance.record("cat", { { "dog", 0.99 }, { "cat", 0.0 } });   // neither
    acceptance.record("owl", { { "owl", 1.0 } });                    // no riddle's answer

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
