#include "Sources/Scenes/Map/GalleryRiddleViewModel.hpp"

#include "Sources/Catalogue/Assets/ImageAsset.hpp"
#include "tests/Scenes/GalleryFixture.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace gallery;
using State = Riddle::State;

namespace {

struct Card {
    int level;
    bool isAvailable;
    State state;
};

struct ProgressCase {
    const char* name;
    Riddles::States states;
    std::vector<Card> cards;
};

} // namespace

TEST(GalleryRiddleViewModelTest, OpensEveryLevelUpToTheFirstOneNeitherSolvedNorSkipped)
{
    const int last = levelCount();
    const std::vector<ProgressCase> cases {
        // A fresh install: only level 1 is open.
        { "fresh", { }, { { 1, true, State::notSolved }, { 2, false, State::notSolved }, { last, false, State::notSolved } } },
        // A skipped level counts as done: level 5 is the first open one.
        { "skipped counts as done", progress(3, { { 4, State::skipped } }),
            { { 3, true, State::solved }, { 4, true, State::skipped }, { 5, true, State::notSolved },
                { 6, false, State::notSolved } } },
        // A level stored as not solved stops the run, even with solved levels after it,
        // which stay locked (and keep their state for the badge to ignore).
        { "a gap", progress(1, { { 2, State::notSolved }, { 3, State::solved } }),
            { { 2, true, State::notSolved }, { 3, false, State::solved } } },
        // Everything done: the last level is open too.
        { "all done", progress(last - 1, { { last, State::skipped } }),
            { { 1, true, State::solved }, { last, true, State::skipped } } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        storeProgress(c.states);
        for (const auto& card : c.cards) {
            SCOPED_TRACE("level " + std::to_string(card.level));
            auto model = GalleryRiddleViewModel::create(riddleAtLevel(card.level));
            EXPECT_EQ(model->level().value(), card.level);
            EXPECT_EQ(model->isAvailable().value(), card.isAvailable);
            EXPECT_EQ(model->state().value(), card.state);
        }
    }
}

TEST(GalleryRiddleViewModelTest, FollowsEverySavedStateAndWritesInOrder)
{
    storeProgress({ });
    auto model = GalleryRiddleViewModel::create(riddleAtLevel(2));
    std::vector<std::string> writes;
    platform::DisposeBag bag;
    bag += model->isAvailable().asObservable().skip(1).subscribe([&](bool) { writes.push_back("isAvailable"); });
    bag += model->state().asObservable().skip(1).subscribe([&](State) { writes.push_back("state"); });
    bag += model->cardImage().asObservable().skip(1).subscribe([&](const auto&) { writes.push_back("cardImage"); });
    bag += model->level().asObservable().skip(1).subscribe([&](int) { writes.push_back("level"); });
    EXPECT_FALSE(model->isAvailable().value());

    // Solving level 1 anywhere opens level 2 at once.
    AppWorld::shared().riddles.saveRiddleState(riddleAtLevel(1).id, State::solved);
    EXPECT_TRUE(model->isAvailable().value());
    EXPECT_EQ(writes, (std::vector<std::string> { "isAvailable", "state", "cardImage", "level" }));
    // Every delivered map writes all four again, also when nothing changed for this card.
    AppWorld::shared().riddles.saveRiddleState(riddleAtLevel(9).id, State::skipped);
    EXPECT_EQ(writes.size(), 8u);

    // A model that is gone no longer follows (nothing to crash on).
    model.reset();
    AppWorld::shared().riddles.saveRiddleState(riddleAtLevel(2).id, State::solved);
}

TEST(GalleryRiddleViewModelTest, ARiddleOutsideTheCatalogueIsTheFirstLevel)
{
    storeProgress(progress(4));
    Riddle stranger = riddleAtLevel(7);
    stranger.id = "not-a-level";
    auto model = GalleryRiddleViewModel::create(stranger);
    EXPECT_EQ(model->level().value(), 1);
    EXPECT_TRUE(model->isAvailable().value());
    EXPECT_EQ(model->state().value(), State::notSolved);
    EXPECT_EQ(model->cardImage().value(), ImageAsset { "level_card_1" }.image());
}

TEST(GalleryRiddleViewModelTest, CardPicturesRepeatEveryFourLevels)
{
    const std::vector<std::pair<int, const char*>> cases {
        { 0, "level_card_1" }, { 3, "level_card_4" }, { 4, "level_card_1" }, { 7, "level_card_4" }, { 8, "level_card_1" },
        { 166, "level_card_3" },
    };
    for (const auto& [position, name] : cases) {
        SCOPED_TRACE(position);
        EXPECT_EQ(GalleryRiddleViewModel::cardImage(position), ImageAsset { name }.image());
    }
    EXPECT_EQ(GalleryRiddleViewModel::cardImage(-1), std::nullopt);
    storeProgress({ });
    EXPECT_EQ(GalleryRiddleViewModel::create(riddleAtLevel(6))->cardImage().value(), ImageAsset { "level_card_2" }.image());
}
