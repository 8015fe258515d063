/*
 * Joins a content and an answer into a riddle with a fixed id and question, and offers ready-made
 * ones on top of that, each returned by value. As they share the id "7", tests cannot tell them
 * apart by it.
 */
#pragma once

#include "Sources/Common/Model/Riddle/Riddle.hpp"

#include <string>

// Riddles of each kind of content for the game views' tests, over the shipped pictures.
namespace gameRiddles {

inline Riddle make(Riddle::Content content, Riddle::Answer answer)
{
    Riddle riddle;
    riddle.id = "7";
    riddle.question = "What is it?";
    riddle.content = std::move(content);
    riddle.answer = std::move(answer);
    return riddle;
}

inline Riddle::Answer doodle(const std::string& preview)
{
    // Only the preview varies; the doodle stays unknown and the box is default.
    return Riddle::Answer::doodle(DoodleAnswer { .doodle = Doodle::unknown, .similarDoodles = {}, .preview = ImageAsset { preview }, .box = {} });
}

inline Riddle text() { return make(Riddle::Content::expression("From 1 to 5"), Riddle::Answer::math(MathAnswer { 5 })); }
// The default of 3 solves the sum; sum(12) keeps the same text with another answer.
inline Riddle sum(std::int64_t answer = 3) { return make(Riddle::Content::mathExpression("1 + 2 = ?"), Riddle::Answer::math(MathAnswer { answer })); }
inline Riddle picture() { return make(Riddle::Content::doodleExpression(ImageAsset { "air_balloon_task" }), doodle("air_balloon")); }
inline Riddle missing() { return make(Riddle::Content::incompleteImage(ImageAsset { "aquarium_task" }), doodle("aquarium")); }

} // namespace gameRiddles
