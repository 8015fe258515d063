#pragma once

#include "Sources/Common/Model/Classification/DoodleCandidate.hpp"
#include "Sources/Common/Model/Riddle/Riddle.hpp"

#include <cstddef>
#include <string>
#include <vector>

// For every riddle answered by a drawing, how many drawings of its answer's category the
// game's own answer matching accepts (the answer or one of its similar doodles scoring
// above the match threshold). Riddles answered by a number are left out. A plain value; one
// thread.
class AnswerAcceptance {
public:
    struct Answer {
        std::size_t riddle = 0; // position in the list given at creation
        DoodleAnswer answer;
        std::size_t drawings = 0;
        std::size_t accepted = 0;

        // accepted / drawings; 0 without drawings.
        double share() const;
    };

    // --- creation
    explicit AnswerAcceptance(const std::vector<Riddle>& riddles);

    // --- recording
    // One drawing of the category (a doodle label) and the classifier's candidates for it:
    // counted for every riddle whose answer is that category.
    void record(const std::string& category, const std::vector<DoodleCandidate>& candidates);

    // --- reading
    // In the order of the riddles.
    const std::vector<Answer>& answers() const { return answers_; }

private:
    std::vector<Answer> answers_;
};
