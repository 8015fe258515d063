#pragma once

#include "Sources/Common/Model/Classification/DoodleCandidate.hpp"
#include "Sources/Common/Model/Riddle/Riddle.hpp"

#include <cstddef>
#include <string>
#include <vector>

// For every riddle answered by a drawing, how many drawings of its answer's category the
// game's own answer matching accepts (the answer or one of its similar doodles scoring
// above the match threshold), and how many drawings of other categories it would accept too
// (false acceptance; drawings of its similar doodles are not counted there, since accepting
// them is intended). Riddles answered by a number are left out. A plain value; one thread.
class AnswerAcceptance {
public:
    struct Answer {
        std::size_t riddle = 0; // position in the list given at creation
        DoodleAnswer answer;
        std::size_t drawings = 0;
        std::size_t accepted = 0;
        // Drawings of categories that are neither the answer nor one of its similar doodles,
        // and how many of them the matching accepted.
        std::size_t others = 0;
        std::size_t falselyAccepted = 0;

        // accepted / drawings; 0 without drawings.
        double share() const;
        // falselyAccepted / others; 0 without such drawings.
        double falseShare() const;
    };

    // --- creation
    explicit AnswerAcceptance(const std::vector<Riddle>& riddles);

    // --- recording
    // One drawing of the category (a doodle label) and the classifier's candidates for it:
    // counted for every riddle, as a drawing of its answer or as one of another category.
    // Returns whether the drawing is of some answer's category and the matching refused it.
    bool record(const std::string& category, const std::vector<DoodleCandidate>& candidates);

    // --- reading
    // In the order of the riddles.
    const std::vector<Answer>& answers() const { return answers_; }

private:
    std::vector<Answer> answers_;
};
