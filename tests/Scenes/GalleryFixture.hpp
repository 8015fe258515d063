#pragma once

#include "Sources/Services/AppWorld/AppWorld.hpp"

#include <initializer_list>
#include <string>
#include <utility>

// The gallery's tests speak of levels (counted from 1) and store the progress map whole in
// the service container's settings, which every card model follows.
namespace gallery {

inline const Riddle& riddleAtLevel(int level) { return AppWorld::shared().riddles.all()->at(static_cast<std::size_t>(level - 1)); }

inline int levelCount() { return static_cast<int>(AppWorld::shared().riddles.all()->size()); }

// Levels 1 to `solved` solved, then the listed levels as given.
inline Riddles::States progress(int solved, std::initializer_list<std::pair<int, Riddle::State>> others = { })
{
    Riddles::States states;
    for (int level = 1; level <= solved; ++level)
        states[riddleAtLevel(level).id] = Riddle::State::solved;
    for (const auto& [level, state] : others)
        states[riddleAtLevel(level).id] = state;
    return states;
}

inline void storeProgress(const Riddles::States& states) { AppWorld::shared().settings.app->riddles = states; }

} // namespace gallery
