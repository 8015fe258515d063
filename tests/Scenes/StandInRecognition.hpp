#pragma once

#include "Sources/Scenes/Game/GameViewModel.hpp"

#include <optional>
#include <vector>

// A recogniser for the game's tests that gives what the test says (the doodle candidates,
// the number read) and remembers what it was asked; it must outlive the models made with it.
struct StandInRecognition {
    std::vector<DoodleCandidate> candidates;
    std::optional<std::int64_t> number;
    std::vector<platform::CGPath> doodlePaths;
    std::vector<double> strokeWidths;

    // How many checks reached the recogniser.
    std::size_t checks() const { return doodlePaths.size() + strokeWidths.size(); }

    GameViewModel::Recognition recognition()
    {
        return {
            [this](const platform::CGPath& path) {
                doodlePaths.push_back(path);
                return candidates;
            },
            [this](const std::vector<platform::CGPath>&, platform::CGFloat width) {
                strokeWidths.push_back(width);
                return number;
            },
        };
    }
};
