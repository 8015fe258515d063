#include "bench/quality/AnswerAcceptance.hpp"

#include "Sources/Common/Model/Classification/DoodleClassification.hpp"

double AnswerAcceptance::Answer::share() const
{
    return drawings == 0 ? 0.0 : static_cast<double>(accepted) / static_cast<double>(drawings);
}

AnswerAcceptance::AnswerAcceptance(const std::vector<Riddle>& riddles)
{
    for (std::size_t i = 0; i < riddles.size(); ++i)
        if (const DoodleAnswer* answer = riddles[i].answer.doodleAnswer())
            answers_.push_back({ i, *answer });
}

void AnswerAcceptance::record(const std::string& category, const std::vector<DoodleCandidate>& candidates)
{
    for (Answer& answer : answers_) {
        if (rawValue(answer.answer.doodle) != category)
            continue;
        ++answer.drawings;
        if (matches(answer.answer, candidates))
            ++answer.accepted;
    }
}
