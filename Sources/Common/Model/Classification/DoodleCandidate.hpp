#pragma once

#include <string>

// One result of the doodle model: a category label and the model's softmax score for it
// (0 to 1).
struct DoodleCandidate {
    std::string label;
    double score = 0;

    friend bool operator==(const DoodleCandidate&, const DoodleCandidate&) = default;
};
