#pragma once

#include "Sources/Common/Model/Riddle/Riddle.hpp"
#include "TovrinUserDefaults/UserDefaultsBackedData.hpp"
#include "platform/rx/Observable.hpp"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The riddle catalogue and the progress store, as the rest of the game reaches them: the
// list of levels, the stored state of every level, and the saving of a new state. A plain
// value of closures, copied freely; the live value is built once by the service container.
// Main thread only.
struct Riddles {
    using States = std::map<std::string, Riddle::State>;
    // The stored progress setting ("riddles-state" of the local settings).
    using StatesSetting = UserDefaultsBackedData<States>;

    // ---- the four operations ----

    // The levels in play order: the same shared list on every call.
    std::function<std::shared_ptr<const std::vector<Riddle>>()> all;
    // The stored progress map: its current value on subscription, then every map saved.
    std::function<platform::Observable<States>()> riddlesStates;
    // The stored state of one level; `notSolved` when nothing is stored for it.
    std::function<Riddle::State(const std::string& id)> stateOfRiddle;
    // Stores the state of one level, replacing an earlier one.
    std::function<void(const std::string& id, Riddle::State state)> saveRiddleState;

    // ---- lookup ----

    // The position of the first level of all() whose id equals the text exactly; none when
    // no level has it. A linear scan, enough for the few levels there are.
    std::optional<std::size_t> indexOfRiddle(std::string_view id) const;

    // ---- the live value ----

    // The four operations over the progress setting that `states` gives at each call
    // (the service container passes its settings object's `riddles`). Saving reads the
    // stored map, sets one entry and writes the whole map back.
    static Riddles stored(std::function<StatesSetting()> states);

    // ---- built-in data ----

    // The 56 riddles written into the program, with empty identifiers. Made once, on first use.
    static const std::vector<Riddle>& catalogue();
    // The names of every picture the catalogue shows: the pictures of picture and
    // incomplete-picture riddles and the previews of the doodle answers, each once, in
    // catalogue order. The start-up check makes sure that they are all there and decodable.
    static std::vector<std::string> pictureNames();
    // The catalogue played three times over: 168 levels whose ids are their positions as
    // decimal text ("0" to "167"). The three rounds differ only in their ids. Made once.
    static std::shared_ptr<const std::vector<Riddle>> levels();
    static constexpr std::size_t rounds = 3;
};
