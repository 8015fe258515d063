#pragma once

#include "Sources/Common/Model/Riddle/DoodleAnswer.hpp"
#include "Sources/Common/Model/Riddle/MathAnswer.hpp"
#include "Sources/Common/Utils/RawRepresentable.hpp"
#include "Sources/Catalogue/Assets/ImageAsset.hpp"
#include "UtilsCore/Sources/Builder.hpp"
#include "UtilsCore/Sources/Withable.hpp"

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <variant>

// One level of the game: what the player is shown and what drawing answers it. A plain
// value, copied freely; the catalogue builds every riddle once. `id` is the level's
// position as decimal text and the key of its stored progress.
struct Riddle : Builder<Riddle>, Withable<Riddle> {
    // ---- state ----

    // How far the player got with a level. Stored under its raw value, the case name; a
    // level without a stored entry is `notSolved`.
    enum class State { notSolved, solved, skipped };

    // ---- content ----

    // What is shown to the player: exactly one of the four kinds.
    struct Content {
        // A text expression.
        struct Expression {
            std::string text;
            friend bool operator==(const Expression&, const Expression&) = default;
        };
        // An arithmetic expression such as "1 + 2 = ?", answered by a number.
        struct MathExpression {
            std::string text;
            friend bool operator==(const MathExpression&, const MathExpression&) = default;
        };
        // A picture expression.
        struct DoodleExpression {
            ImageAsset expression;
            friend bool operator==(const DoodleExpression&, const DoodleExpression&) = default;
        };
        // A picture with a missing part that the drawing completes in place.
        struct IncompleteImage {
            ImageAsset image;
            friend bool operator==(const IncompleteImage&, const IncompleteImage&) = default;
        };

        enum class Kind { expression, mathExpression, doodleExpression, incompleteImage };

        std::variant<Expression, MathExpression, DoodleExpression, IncompleteImage> value;

        static Content expression(std::string text) { return { Expression { std::move(text) } }; }
        static Content mathExpression(std::string text) { return { MathExpression { std::move(text) } }; }
        static Content doodleExpression(ImageAsset expression) { return { DoodleExpression { std::move(expression) } }; }
        static Content incompleteImage(ImageAsset image) { return { IncompleteImage { std::move(image) } }; }

        Kind kind() const { return static_cast<Kind>(value.index()); }
        // The case's payload, or null when the content is of another kind.
        template <class Case>
        const Case* as() const { return std::get_if<Case>(&value); }

        friend bool operator==(const Content&, const Content&) = default;
    };

    // ---- answer ----

    // What the drawing must be: a number or a doodle.
    struct Answer {
        std::variant<MathAnswer, DoodleAnswer> value;

        static Answer math(MathAnswer answer) { return { answer }; }
        static Answer doodle(DoodleAnswer answer) { return { std::move(answer) }; }

        const MathAnswer* mathAnswer() const { return std::get_if<MathAnswer>(&value); }
        const DoodleAnswer* doodleAnswer() const { return std::get_if<DoodleAnswer>(&value); }

        friend bool operator==(const Answer&, const Answer&) = default;
    };

    // ---- fields ----

    std::string id;
    // Already localised when the riddle is built.
    std::string question;
    Content content;
    Answer answer;

    friend bool operator==(const Riddle& a, const Riddle& b)
    {
        return a.id == b.id && a.question == b.question && a.content == b.content && a.answer == b.answer;
    }
};

template <>
struct RawValueTable<Riddle::State> {
    static constexpr std::array<std::string_view, 3> values { "notSolved", "solved", "skipped" };
};

// A single text, the raw value. Decoding throws DataCorruptedError for a text that names
// no state, and the JSON library's type error for a value that is not a text.
void to_json(nlohmann::json& json, Riddle::State state);
void from_json(const nlohmann::json& json, Riddle::State& state);

// The stored progress, a map from riddle id to state, coded as a keyed record of texts
// ({"3": "solved"}). It is decoded entry by entry: an entry that names no state is
// reported and left out, and the rest of the player's progress is kept.
template <>
struct nlohmann::adl_serializer<std::map<std::string, Riddle::State>> {
    static void to_json(nlohmann::json& json, const std::map<std::string, Riddle::State>& progress);
    static void from_json(const nlohmann::json& json, std::map<std::string, Riddle::State>& progress);
};
