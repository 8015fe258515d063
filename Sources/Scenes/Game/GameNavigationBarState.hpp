#pragma once

#include <optional>
#include <string>

// What the game's navigation bar shows: the level number, the player's hint count and the
// riddle's question. A plain value.
struct GameNavigationBarState {
    int level = 0;
    int hints = 0;
    std::optional<std::string> question;

    bool operator==(const GameNavigationBarState&) const = default;
};
