#pragma once

#include <optional>
#include <string>

// What the game's navigation bar shows: the level number in its title, the player's hint
// count, and the riddle's question under its row (nothing when absent). A plain value;
// the game's view model publishes it and the bar shows each new one.
struct GameNavigationBarState {
    int level = 0;
    int hints = 0;
    std::optional<std::string> question;

    bool operator==(const GameNavigationBarState&) const = default;
};
