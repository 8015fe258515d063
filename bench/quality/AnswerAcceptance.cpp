/*
 * Tallies how the game's matching treats labelled drawings: the constructor fixes the list of
 * answers, each record call raises their counters, and the shares are divided from those counts on
 * demand.
 */
#include "bench/quality/AnswerAcceptance.hpp"

#include "Sources/Common/Model/Classification/DoodleClassification.hpp"

#include <algorithm>

namespace {

double shareOf(std::size_t part, std::size_t whole)
{
    return whole == 0 ? 0.0 : static_cast<double>(part) / static_cast<double>(whole);
}

} // namespace

double AnswerAcceptance::Answer::share() const { return shareOf(accepted, drawings); }

double AnswerAcceptance::Answer::falseShare() const { return shareOf(falselyAccepted, others); }

AnswerAcceptance::AnswerAcceptance(const std::vector<Riddle>& riddles)
{
    // Skipped riddles still use up an index: if only riddle 0 is answered by a number, the first
    // entry holds riddle 1.
    for (std::size_t i = 0; i < riddles.size(); ++i)
        if (const DoodleAnswer* answer = riddles[i].answer.doodleAnswer())
            answers_.push_back({ i, *answer });
}

bool AnswerAcceptance::record(const std::string& category, const std::vector<DoodleCandidate>& candidates)
{
    bool refused = false;
    for (Answer& answer : answers_) {
        if (rawValue(answer.answer.doodle) == category) {
            ++answer.drawings;
            const bool accepted = matches(answer.answer, candidates);
            answer.accepted += accepted;
            // Several riddles can share a doodle, so one refusal sticks even if a later answer
            // accepts the drawing.
            refused = refused || !accepted;
            continue;
        }
        const auto& similar = answer.answer.similarDoodles;
        // Leaves all of this answer's counters unchanged, so drawings + others can be less than
        // the number of calls.
        if (std::any_of(similar.begin(), similar.end(), [&](Doodle doodle) { return rawValue(doodle) == category; }))
            continue;
        ++answer.others;
        answer.falselyAccepted += matches(answer.answer, candidates);
    }
    return refused;
}
