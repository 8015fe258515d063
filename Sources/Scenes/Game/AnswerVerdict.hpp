#pragma once

#include "Sources/Common/Model/Classification/DoodleCandidate.hpp"

#include <cstdint>
#include <variant>
#include <vector>

// The result of checking the player's drawing against a riddle's answer. A plain value.
// `nothingToCheck` is the absence of a result (nothing that could be judged), `correct` the
// success; the other three are the failures the screen shows with a message.
struct AnswerVerdict {
    struct NothingToCheck {
        friend bool operator==(const NothingToCheck&, const NothingToCheck&) = default;
    };
    struct Correct {
        friend bool operator==(const Correct&, const Correct&) = default;
    };
    // The drawing was not recognised as the answer; the best candidates to name (at most
    // three, highest score first, possibly none).
    struct WrongDrawing {
        std::vector<DoodleCandidate> candidates;
        friend bool operator==(const WrongDrawing&, const WrongDrawing&) = default;
    };
    // The number that was read is not the answer.
    struct WrongNumber {
        std::int64_t number = 0;
        friend bool operator==(const WrongNumber&, const WrongNumber&) = default;
    };
    // The right doodle, outside the answer's region of the picture.
    struct Misplaced {
        friend bool operator==(const Misplaced&, const Misplaced&) = default;
    };

    enum class Kind { nothingToCheck, correct, wrongDrawing, wrongNumber, misplaced };

    std::variant<NothingToCheck, Correct, WrongDrawing, WrongNumber, Misplaced> value;

    // ---- creation ----
    static AnswerVerdict nothingToCheck() { return { NothingToCheck {} }; }
    static AnswerVerdict correct() { return { Correct {} }; }
    static AnswerVerdict wrongDrawing(std::vector<DoodleCandidate> candidates) { return { WrongDrawing { std::move(candidates) } }; }
    static AnswerVerdict wrongNumber(std::int64_t number) { return { WrongNumber { number } }; }
    static AnswerVerdict misplaced() { return { Misplaced {} }; }

    // ---- reading ----
    Kind kind() const { return static_cast<Kind>(value.index()); }
    // The case's payload, or null when the verdict is of another kind.
    template <class Case>
    const Case* as() const { return std::get_if<Case>(&value); }
    // wrongDrawing, wrongNumber or misplaced.
    bool isFailure() const { return kind() != Kind::nothingToCheck && kind() != Kind::correct; }

    friend bool operator==(const AnswerVerdict&, const AnswerVerdict&) = default;
};
