// The arithmetic picture puzzles are drawn from their definitions in
// tools/pictures/puzzles.json. Here each definition is solved the way a player would, and
// the one answer it allows must be the number its level accepts: a puzzle that is wrong,
// has no answer or several cannot ship.

#include "Sources/Common/Model/Riddle/Riddles.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <optional>
#include <set>

using nlohmann::json;
using Answers = std::set<std::int64_t>;

namespace {

json puzzles()
{
    std::ifstream file(RIDDLES_REPOSITORY "/tools/pictures/puzzles.json");
    return json::parse(file);
}

bool isSign(const std::string& token) { return token == "+" || token == "-" || token == "x"; }

// A row of pictures and signs with the values given to the pictures; "x" is worked out
// before "+" and "-", as at school.
std::int64_t evaluate(const json& tokens, const std::map<std::string, std::int64_t>& values)
{
    std::int64_t sum = 0, product = 1, sign = 1;
    for (const auto& token : tokens) {
        const std::string text = token;
        if (text == "+" || text == "-") {
            sum += sign * product;
            product = 1;
            sign = text == "+" ? 1 : -1;
        } else if (text != "x") {
            product *= values.at(text);
        }
    }
    return sum + sign * product;
}

// Every value the asked row can take over all whole values 0…60 of the pictures that make
// every given equation true.
Answers solveSystem(const json& puzzle)
{
    std::vector<std::string> symbols;
    const auto collect = [&](const json& tokens) {
        for (const auto& token : tokens)
            if (!isSign(token) && std::find(symbols.begin(), symbols.end(), token) == symbols.end())
                symbols.push_back(token);
    };
    for (const auto& equation : puzzle["equations"])
        collect(equation["left"]);
    collect(puzzle["question"]);

    Answers answers;
    std::map<std::string, std::int64_t> values;
    const std::function<void(std::size_t)> tryFrom = [&](std::size_t next) {
        if (next == symbols.size()) {
            for (const auto& equation : puzzle["equations"])
                if (evaluate(equation["left"], values) != equation["right"].get<std::int64_t>())
                    return;
            answers.insert(evaluate(puzzle["question"], values));
            return;
        }
        for (std::int64_t value = 0; value <= 60; ++value) {
            values[symbols[next]] = value;
            tryFrom(next + 1);
        }
    };
    tryFrom(0);
    return answers;
}

// The area of the asked square from the examples: the one polynomial of lowest degree
// through the (side, area) pairs, which must give a whole number.
Answers solveSquares(const json& puzzle)
{
    const auto& examples = puzzle["examples"];
    const double x = puzzle["ask"];
    double value = 0;
    for (std::size_t i = 0; i < examples.size(); ++i) {
        double term = examples[i][1];
        for (std::size_t j = 0; j < examples.size(); ++j)
            if (j != i)
                term *= (x - examples[j][0].get<double>()) / (examples[i][0].get<double>() - examples[j][0].get<double>());
        value += term;
    }
    if (std::abs(value - std::round(value)) > 1e-9)
        return {};
    return { static_cast<std::int64_t>(std::round(value)) };
}

// The number of the covered space: the spaces are numbered for drivers who see them from
// the other side, so each label is read upside down (digits turned half a turn, in reverse
// order; a label with a digit that does not turn into one is unreadable) and the numbers
// must count in even steps.
Answers solveParking(const json& puzzle)
{
    const std::map<char, char> turned { { '0', '0' }, { '1', '1' }, { '6', '9' }, { '8', '8' }, { '9', '6' } };
    std::vector<std::optional<std::int64_t>> numbers;
    std::optional<std::size_t> asked;
    for (const auto& spot : puzzle["spots"]) {
        if (spot.is_null()) {
            asked = numbers.size();
            numbers.emplace_back();
            continue;
        }
        const std::string label = spot;
        std::string read;
        for (auto digit = label.rbegin(); digit != label.rend(); ++digit) {
            if (!turned.contains(*digit))
                return {};
            read += turned.at(*digit);
        }
        numbers.emplace_back(std::stoll(read));
    }
    if (!asked)
        return {};
    // The step between any two known numbers, per space, must be one and the same.
    std::optional<std::int64_t> step;
    std::optional<std::size_t> previous;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (!numbers[i])
            continue;
        if (previous) {
            const std::int64_t distance = std::int64_t(i - *previous);
            const std::int64_t difference = *numbers[i] - *numbers[*previous];
            if (difference % distance != 0 || (step && *step != difference / distance))
                return {};
            step = difference / distance;
        }
        previous = i;
    }
    const std::size_t known = *asked == 0 ? 1 : 0;
    return { *numbers[known] + (std::int64_t(*asked) - std::int64_t(known)) * step.value_or(0) };
}

Answers solve(const json& puzzle)
{
    const std::string kind = puzzle["kind"];
    if (kind == "system")
        return solveSystem(puzzle);
    if (kind == "squares")
        return solveSquares(puzzle);
    if (kind == "parking")
        return solveParking(puzzle);
    ADD_FAILURE() << "unknown puzzle kind " << kind;
    return {};
}

} // namespace

TEST(PicturePuzzle, EveryArithmeticPictureHasExactlyItsLevelsAnswer)
{
    const json definitions = puzzles();
    std::set<std::string> checked;
    for (const Riddle& riddle : Riddles::catalogue()) {
        const auto* picture = riddle.content.as<Riddle::Content::DoodleExpression>();
        const auto* number = riddle.answer.mathAnswer();
        if (!picture || !number)
            continue;
        SCOPED_TRACE(picture->expression.name);
        ASSERT_TRUE(definitions.contains(picture->expression.name)) << "a number picture without its definition";
        EXPECT_EQ(solve(definitions[picture->expression.name]), Answers { number->value });
        checked.insert(picture->expression.name);
    }
    EXPECT_EQ(checked.size(), 5u);
    EXPECT_EQ(checked.size(), definitions.size()) << "a definition that no level shows";
}

// The solver itself: it must see a puzzle with no answer or several.
TEST(PicturePuzzle, AWrongOrAmbiguousPuzzleIsSeen)
{
    struct Row {
        const char* what;
        json puzzle;
        Answers answers;
    };
    const Row rows[] = {
        { "two unknowns and one equation", json::parse(R"({"kind": "system",
            "equations": [{"left": ["sun", "+", "cloud"], "right": 5}], "question": ["sun"]})"),
            { 0, 1, 2, 3, 4, 5 } },
        { "equations that contradict each other", json::parse(R"({"kind": "system",
            "equations": [{"left": ["sun", "+", "sun"], "right": 4}, {"left": ["sun"], "right": 3}],
            "question": ["sun"]})"),
            {} },
        { "multiplication before addition", json::parse(R"({"kind": "system",
            "equations": [{"left": ["sun"], "right": 2}, {"left": ["cloud"], "right": 3}],
            "question": ["sun", "+", "sun", "x", "cloud"]})"),
            { 8 } },
        { "a parking label with a digit that does not turn", json::parse(R"({"kind": "parking",
            "spots": ["16", "07", null]})"),
            {} },
        { "parking numbers in uneven steps", json::parse(R"({"kind": "parking",
            "spots": ["16", "06", "18", null]})"),
            {} },
        { "squares whose areas fit no whole rule", json::parse(R"({"kind": "squares",
            "examples": [[2, 4], [4, 9]], "ask": 3})"),
            {} },
    };
    for (const auto& row : rows)
        EXPECT_EQ(solve(row.puzzle), row.answers) << row.what;
}
