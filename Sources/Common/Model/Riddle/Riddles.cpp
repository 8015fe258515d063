#include "Sources/Common/Model/Riddle/Riddles.hpp"

std::optional<std::size_t> Riddles::indexOfRiddle(std::string_view id) const
{
    const auto list = all();
    for (std::size_t index = 0; index < list->size(); ++index) {
        if ((*list)[index].id == id)
            return index;
    }
    return std::nullopt;
}

std::shared_ptr<const std::vector<Riddle>> Riddles::levels()
{
    static const auto list = [] {
        const auto& entries = catalogue();
        std::vector<Riddle> built;
        built.reserve(entries.size() * rounds);
        for (std::size_t round = 0; round < rounds; ++round) {
            for (const auto& entry : entries)
                built.push_back(entry.set(&Riddle::id, std::to_string(built.size())));
        }
        return std::make_shared<const std::vector<Riddle>>(std::move(built));
    }();
    return list;
}

Riddles Riddles::stored(std::function<StatesSetting()> states)
{
    return Riddles {
        [] { return levels(); },
        [states] { return states().projectedValue(); },
        [states](const std::string& id) {
            const States stored = states().value();
            const auto found = stored.find(id);
            return found == stored.end() ? Riddle::State::notSolved : found->second;
        },
        [states](const std::string& id, Riddle::State state) {
            auto setting = states();
            States stored = setting.value();
            stored[id] = state;
            setting = stored;
        },
    };
}
