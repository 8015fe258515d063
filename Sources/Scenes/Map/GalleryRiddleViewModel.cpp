#include "Sources/Scenes/Map/GalleryRiddleViewModel.hpp"

#include "Sources/Catalogue/Assets/ImageAsset.hpp"
#include "Sources/Services/AppWorld/AppWorld.hpp"

#include <array>

std::shared_ptr<GalleryRiddleViewModel> GalleryRiddleViewModel::create(Riddle riddle)
{
    std::shared_ptr<GalleryRiddleViewModel> model(new GalleryRiddleViewModel(std::move(riddle)));
    model->disposeBag_ += AppWorld::shared().riddles.riddlesStates().subscribe(
        [weak = std::weak_ptr(model)](const Riddles::States& states) {
            if (auto model = weak.lock())
                model->update(states);
        });
    return model;
}

GalleryRiddleViewModel::GalleryRiddleViewModel(Riddle riddle)
    : riddle_(std::move(riddle))
{
}

void GalleryRiddleViewModel::update(const Riddles::States& states)
{
    const auto& riddles = AppWorld::shared().riddles;
    const auto all = riddles.all();
    auto stateOf = [&](const std::string& id) {
        const auto found = states.find(id);
        return found == states.end() ? Riddle::State::notSolved : found->second;
    };
    // The first level that is neither solved nor skipped; past the end when there is none.
    std::size_t firstOpen = 0;
    while (firstOpen < all->size() && stateOf((*all)[firstOpen].id) != Riddle::State::notSolved)
        ++firstOpen;
    const std::size_t position = riddles.indexOfRiddle(riddle_.id).value_or(0);

    isAvailable_ = position <= firstOpen;
    state_ = stateOf(riddle_.id);
    cardImage_ = cardImage(static_cast<int>(position));
    level_ = static_cast<int>(position) + 1;
}

std::optional<platform::UIImage> GalleryRiddleViewModel::cardImage(int position)
{
    // Every card of the grid shows one of these four: they are drawn once and shared (a
    // copy of an image shares its pixels), rather than drawn again for each card at every
    // saved state.
    static const std::array<platform::UIImage, 4> cards {
        ImageAsset { "level_card_1" }.image(),
        ImageAsset { "level_card_2" }.image(),
        ImageAsset { "level_card_3" }.image(),
        ImageAsset { "level_card_4" }.image(),
    };
    if (position < 0)
        return std::nullopt;
    return cards[static_cast<std::size_t>(position) % cards.size()];
}
