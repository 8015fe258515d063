#pragma once

#include "Sources/Common/Model/Classification/DoodleCandidate.hpp"
#include "Sources/Common/Model/Riddle/DoodleAnswer.hpp"

#include <cstddef>
#include <string>
#include <vector>

// Ranking of the doodle model's results and their matching against a riddle's answer. Pure
// functions, called on the main thread.

// The candidates scoring strictly above the threshold, highest score first (equal scores keep
// their order), at most `count` of them.
std::vector<DoodleCandidate> top(const std::vector<DoodleCandidate>& candidates, std::size_t count, double threshold);

// The doodle a classifier label names; a label that names none is reported ("unknown doodle
// label: ") and counts as the unknown doodle.
Doodle doodleNamed(const std::string& label);

// Whether some candidate scoring above 0.02, wherever it ranks, names the answer's doodle or
// one of its similar doodles. A label that names no doodle is reported ("unknown doodle
// label: ") each time it is examined and counts as the unknown doodle.
bool matches(const DoodleAnswer& answer, const std::vector<DoodleCandidate>& candidates);
