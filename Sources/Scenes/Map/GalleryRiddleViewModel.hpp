#pragma once

#include "Sources/Common/Model/Riddle/Riddle.hpp"
#include "Sources/Common/Model/Riddle/Riddles.hpp"
#include "platform/graphics/UIImage.hpp"
#include "platform/rx/DisposeBag.hpp"
#include "platform/rx/ObservableProperty.hpp"

#include <memory>
#include <optional>

// The model of one level card of the gallery: the card's riddle and what the card shows
// of it (its stored state, whether it may be opened, its level number and its picture).
// It follows the stored progress of the service container's riddles for its whole life,
// so saving a level's state anywhere updates every card at once. Made by the gallery
// screen, one per riddle; main thread only.
class GalleryRiddleViewModel : public std::enable_shared_from_this<GalleryRiddleViewModel> {
public:
    // --- creation
    // A model over AppWorld's riddles: it subscribes to the stored progress at once, so
    // it shows the current map before create() returns.
    static std::shared_ptr<GalleryRiddleViewModel> create(Riddle riddle);
    GalleryRiddleViewModel(const GalleryRiddleViewModel&) = delete;
    GalleryRiddleViewModel& operator=(const GalleryRiddleViewModel&) = delete;

    // --- what the card shows (each observable gives its current value first)
    const Riddle& riddle() const { return riddle_; }
    const platform::ObservableProperty<Riddle::State>& state() const { return state_; }
    const platform::ObservableProperty<bool>& isAvailable() const { return isAvailable_; }
    const platform::ObservableProperty<int>& level() const { return level_; }
    const platform::ObservableProperty<std::optional<platform::UIImage>>& cardImage() const { return cardImage_; }

    // --- progress
    // Applies a progress map (riddle id to state; a riddle the map lacks is not solved).
    // Every level up to and including the first one that is neither solved nor skipped
    // is open, later ones are locked. Writes isAvailable, state, cardImage and level in
    // that order, every time, also when a value stays the same. A riddle that is not in
    // the catalogue is taken as the first level.
    void update(const Riddles::States& states);

    // The card picture of a catalogue position: the four cards in turn, so positions 0,
    // 4, 8... show the first. None for a negative position.
    static std::optional<platform::UIImage> cardImage(int position);

private:
    explicit GalleryRiddleViewModel(Riddle riddle);

    Riddle riddle_;
    platform::ObservableProperty<Riddle::State> state_ { Riddle::State::notSolved };
    platform::ObservableProperty<bool> isAvailable_ { false };
    platform::ObservableProperty<int> level_ { 0 };
    platform::ObservableProperty<std::optional<platform::UIImage>> cardImage_ { std::nullopt };
    platform::DisposeBag disposeBag_;
};
