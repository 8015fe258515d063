#include "Sources/Common/Model/Riddle/Riddles.hpp"

#include "Sources/Generated/Strings.hpp"

#include <algorithm>
#include <limits>

namespace {

using Range = DoodleBox::Range;
using Content = Riddle::Content;
using Answer = Riddle::Answer;

constexpr double minusInfinity = -std::numeric_limits<double>::infinity();

Riddle riddle(std::string question, Content content, Answer answer)
{
    Riddle made;
    made.question = std::move(question);
    made.content = std::move(content);
    made.answer = std::move(answer);
    return made;
}

Answer math(std::int64_t value) { return Answer::math(MathAnswer { value }); }

Answer doodle(Doodle answer, std::vector<Doodle> similar, std::string preview, DoodleBox box)
{
    return Answer::doodle(DoodleAnswer { answer, std::move(similar), ImageAsset { std::move(preview) }, box });
}

Answer doodle(Doodle answer, std::string preview, DoodleBox box) { return doodle(answer, {}, std::move(preview), box); }

Content missing(std::string image) { return Content::incompleteImage(ImageAsset { std::move(image) }); }
Content picture(std::string expression) { return Content::doodleExpression(ImageAsset { std::move(expression) }); }
Content sum(std::string text) { return Content::mathExpression(std::move(text)); }

DoodleBox box(Range x, Range y) { return { x, y }; }

} // namespace

const std::vector<Riddle>& Riddles::catalogue()
{
    static const std::vector<Riddle> entries = [] {
        // The questions are read from the catalogue once, in the language in force now.
        const std::string& answer = Strings::Project::questionDrawAnswer();
        const std::string& missingPart = Strings::Project::questionDrawMissing();
        const std::string& next = Strings::Project::questionDrawNext();
        const DoodleBox anywhere = DoodleBox::unbounded();
        const Range unbounded = Range::unbounded();
        using D = Doodle;

        return std::vector<Riddle> {
            /*  0 */ riddle(missingPart, missing("tutorial_illustration"), doodle(D::star, "tutorial_result", anywhere)),
            /*  1 */ riddle(answer, sum("1 + 2 = ?"), math(3)),
            /*  2 */ riddle(missingPart, missing("aquarium_task"), doodle(D::fish, "aquarium", box({ 0.1, 0.9 }, { 0.3, 0.8 }))),
            /*  3 */ riddle(answer, picture("air_balloon_task"), doodle(D::hot_air_balloon, "air_balloon", anywhere)),
            /*  4 */ riddle(Strings::Project::rateOurGame(),
                Content::expression(Strings::Project::fromXToY(std::to_string(1), std::to_string(5))), math(5)),
            /*  5 */ riddle(missingPart, missing("teeth_task"),
                doodle(D::tooth, { D::tooth, D::line, D::circle, D::leg, D::knee, D::matches }, "teeth_vampire",
                    box({ 0.1, 0.4 }, { 0.3, 0.6 }))),
            /*  6 */ riddle(missingPart, missing("submarine_task"),
                doodle(D::submarine, { D::pond, D::bread }, "submarine", box(unbounded, { 0.3, 0.8 }))),
            /*  7 */ riddle(missingPart, missing("eyeglasses_task"), doodle(D::eyeglasses, "eyeglasses", box({ 0.3, 0.8 }, { 0.3, 0.5 }))),
            /*  8 */ riddle(next, sum("1, 2, 3, ?"), math(4)),
            /*  9 */ riddle(answer, picture("onion_task"), doodle(D::onion, "onion", anywhere)),
            /* 10 */ riddle(answer, picture("snowman_task"), doodle(D::snowman, "snowman", anywhere)),
            /* 11 */ riddle(answer, sum("2 + 2 x 2 = ?"), math(6)),
            /* 12 */ riddle(answer, picture("key_task"), doodle(D::key, "key", anywhere)),
            /* 13 */ riddle(answer, picture("camel_task"), doodle(D::camel, "camel", anywhere)),
            /* 14 */ riddle(answer, picture("castle_task"), doodle(D::castle, { D::church }, "castle", anywhere)),
            /* 15 */ riddle(answer, picture("alarm_task"), doodle(D::alarm_clock, "alarm", anywhere)),
            /* 16 */ riddle(missingPart, missing("passport_task"), doodle(D::passport, "passport", box({ minusInfinity, 0.6 }, { 0.5, 1 }))),
            /* 17 */ riddle(next, sum("2, 4, 8, ?"), math(16)),
            /* 18 */ riddle(missingPart, missing("parachute_illustration"),
                doodle(D::parachute, "parachute", box({ 0, 1 }, { minusInfinity, 0.6 }))),
            /* 19 */ riddle(missingPart, missing("computer_illustration"),
                doodle(D::keyboard, { D::fence, D::jail, D::spreadsheet, D::piano }, "computer", box(unbounded, { 0.5, 1 }))),
            /* 20 */ riddle(next, sum("1, 3, 5, ?"), math(7)),
            /* 21 */ riddle(missingPart, missing("pirate_task"), doodle(D::parrot, "pirate", box(unbounded, unbounded))),
            /* 22 */ riddle(answer, picture("tornado_task"), doodle(D::tornado, { D::hurricane }, "tornado", anywhere)),
            /* 23 */ riddle(answer, picture("sheep_task"), doodle(D::sheep, "sheep", anywhere)),
            /* 24 */ riddle(missingPart, missing("cars_illustration"),
                doodle(D::traffic_light, "cars", box({ minusInfinity, 0.5 }, { minusInfinity, 0.6 }))),
            /* 25 */ riddle(next, sum("1, 2, 4, 7, ?"), math(11)),
            /* 26 */ riddle(answer, picture("rainbow_task"), doodle(D::rainbow, "rainbow", anywhere)),
            /* 27 */ riddle(missingPart, missing("web_task"), doodle(D::spider, "web_spider", box(unbounded, unbounded))),
            /* 28 */ riddle(answer, picture("math_parking_87"), math(87)),
            /* 29 */ riddle(answer, picture("airplane_task"), doodle(D::airplane, "airplane", anywhere)),
            /* 30 */ riddle(missingPart, missing("safety_belt_task"),
                doodle(D::belt, { D::line, D::zigzag }, "safety_belt", box({ 0.1, 1 }, { 0.2, 0.8 }))),
            /* 31 */ riddle(answer, picture("bowtie_task"), doodle(D::bowtie, "bowtie", anywhere)),
            /* 32 */ riddle(answer, picture("math_system_12"), math(12)),
            /* 33 */ riddle(answer, picture("iphone_task"), doodle(D::cell_phone, { D::remote_control }, "iphone", anywhere)),
            /* 34 */ riddle(missingPart, missing("snowman_hat_task"),
                doodle(D::hat, { D::door, D::square }, "snowman_hat", box({ 0.2, 0.8 }, { 0.1, 0.4 }))),
            /* 35 */ riddle(missingPart, missing("flying_saucer_task"),
                doodle(D::flying_saucer, "flying_saucer", box({ 0, 1 }, { 0, 0.5 }))),
            /* 36 */ riddle(answer, picture("math_square_next_81"), math(81)),
            /* 37 */ riddle(answer, picture("lion_task"), doodle(D::lion, { D::dragon, D::camel, D::horse }, "lion", anywhere)),
            /* 38 */ riddle(missingPart, missing("grandpa_illustration"), doodle(D::bench, "grandpa", anywhere)),
            /* 39 */ riddle(answer, sum("? x ? = 81"), math(9)),
            /* 40 */ riddle(answer, picture("bat_task"), doodle(D::bat, "bat", anywhere)),
            /* 41 */ riddle(missingPart, missing("room_illustration"),
                doodle(D::light_bulb, { D::circle, D::onion, D::pineapple, D::pear, D::nose }, "room",
                    box({ 0.25, 0.75 }, { 0.15, 0.5 }))),
            /* 42 */ riddle(answer, picture("math_triangle_task"), doodle(D::triangle, "math_triangle", anywhere)),
            /* 43 */ riddle(answer, picture("mermaid_task"), doodle(D::mermaid, "mermaid", anywhere)),
            /* 44 */ riddle(answer, picture("tree_task"), doodle(D::tree, "tree", anywhere)),
            /* 45 */ riddle(answer, picture("math_system_6"), math(6)),
            /* 46 */ riddle(missingPart, missing("newton_task"), doodle(D::apple, "newton", anywhere)),
            /* 47 */ riddle(answer, picture("butterfly_task"), doodle(D::butterfly, "butterfly", anywhere)),
            /* 48 */ riddle(next, sum("1, 3, 9, 27, ?"), math(81)),
            /* 49 */ riddle(answer, picture("eiffel_task"), doodle(D::The_Eiffel_Tower, "eiffel_tower", anywhere)),
            /* 50 */ riddle(answer, picture("bee_task"), doodle(D::bee, "bee", anywhere)),
            /* 51 */ riddle(answer, picture("math_system_46"), math(46)),
            /* 52 */ riddle(answer, picture("ball_task"), doodle(D::basketball, "ball", anywhere)),
            /* 53 */ riddle(next, sum("5, 10, 20, 35, ?"), math(55)),
            /* 54 */ riddle(answer, picture("bear_task"), doodle(D::bear, "bear", anywhere)),
            /* 55 */ riddle(answer, sum("2, 3, 5, 8, 13, ?"), math(21)),
        };
    }();
    return entries;
}

std::vector<std::string> Riddles::pictureNames()
{
    std::vector<std::string> names;
    const auto add = [&names](const ImageAsset& asset) {
        if (std::find(names.begin(), names.end(), asset.name) == names.end())
            names.push_back(asset.name);
    };
    for (const Riddle& riddle : catalogue()) {
        if (auto expression = riddle.content.as<Riddle::Content::DoodleExpression>())
            add(expression->expression);
        else if (auto image = riddle.content.as<Riddle::Content::IncompleteImage>())
            add(image->image);
        if (auto doodle = riddle.answer.doodleAnswer())
            add(doodle->preview);
    }
    return names;
}
