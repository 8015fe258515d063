/*
 * Checks one gallery card cell on its own, with no view model behind it: the tests call its
 * setters and read back its texts, pictures, frames and transforms. Tests that need layout or
 * touches first put the cell into the headless window, because frames are settled by
 * layoutIfNeeded and touches are sent through the screen. The others work on the detached cell,
 * where the setters show without a layout pass.
 */
#include "Sources/Scenes/Map/GalleryRiddleCollectionViewCell.hpp"

#include "Sources/Catalogue/Assets/BundledFont.hpp"
#include "Sources/Catalogue/Assets/ImageAsset.hpp"
#include "platform/rx/PublishRelay.hpp"
#include "tests/support/HeadlessUI.hpp"
#include "tests/support/UITestSupport.hpp"

#include <gtest/gtest.h>

#include <optional>

using namespace platform;
using State = Riddle::State;

namespace {

class GalleryRiddleCollectionViewCellTest : public ::testing::Test {
protected:
    HeadlessUI ui;
    // 160 points square at (20, 10), so its middle is (100, 90) in the window, the point the touch
    // test presses.
    std::shared_ptr<GalleryRiddleCollectionViewCell> cell = GalleryRiddleCollectionViewCell::create(CGRect::fromXYWH(20, 10, 160, 160));
};

// A null name stands for a card without a badge and gives nullopt, which compares equal to an
// image view holding no picture.
std::optional<UIImage> badge(const char* name)
{
    return name ? std::optional(ImageAsset { name }.image()) : std::nullopt;
}

} // namespace

TEST_F(GalleryRiddleCollectionViewCellTest, TheBadgeShowsTheLockUntilTheLevelIsOpenThenItsState)
{
    struct Case {
        bool isAvailable;
        State state;
        const char* badge;
    };
    const Case cases[] {
        { false, State::notSolved, "lock_icon" },
        { false, State::solved, "lock_icon" },  // a locked level shows the lock whatever its state
        { false, State::skipped, "lock_icon" },
        { true, State::notSolved, nullptr },
        { true, State::solved, "level_solved" },
        { true, State::skipped, "level_skipped" },
    };
    // One cell goes through the cases in turn, so later rows also check what earlier ones left:
    // the lock of the third row must be gone in the fourth, where the level is open and not
    // solved.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.isAvailable ? "open " : "locked ") + std::to_string(static_cast<int>(c.state)));
        cell->setAvailable(c.isAvailable);
        cell->setState(c.state);
        EXPECT_EQ(cell->stateView()->image(), badge(c.badge));
    }
}

TEST_F(GalleryRiddleCollectionViewCellTest, TheNumberFillsTheCardAndTheBadgeSitsInItsCorner)
{
    ui.window().addSubview(cell);
    cell->setAvailable(true);
    cell->setState(State::solved);
    cell->setLevel(12);
    cell->setCardImage(ImageAsset { "level_card_4" }.image());
    ui.window().layoutIfNeeded();

    EXPECT_EQ(describe(cell->cardView()->frame()), describe(CGRect::fromXYWH(0, 0, 160, 160)));
    EXPECT_EQ(describe(cell->levelLabel()->frame()), describe(CGRect::fromXYWH(0, 0, 160, 160)));
    EXPECT_EQ(cell->levelLabel()->text(), "12");
    EXPECT_EQ(cell->levelLabel()->font(), BundledFont::schoolbellRegular().font(36));
    EXPECT_EQ(cell->levelLabel()->textAlignment(), NSTextAlignment::center);
    EXPECT_EQ(cell->cardView()->image(), ImageAsset { "level_card_4" }.image());
    // The badge keeps its picture's own size, 15 points inside the lower right corner.
    const CGSize size = ImageAsset { "level_solved" }.image().size();
    EXPECT_EQ(describe(cell->stateView()->frame()),
        describe(CGRect::fromXYWH(160 - 15 - size.width, 160 - 15 - size.height, size.width, size.height)));
}

TEST_F(GalleryRiddleCollectionViewCellTest, AReusedCardIsBlankAndLockedAndFollowsNothing)
{
    PublishRelay<int> levels;
    // The subscription lives in the cell's own bag. prepareForReuse has to end it, or the 7 sent
    // afterwards would be written into the recycled card, whose level must read 0.
    cell->disposeBag() += levels.asObservable().subscribe([this](int level) { cell->setLevel(level); });
    cell->setAvailable(true);
    cell->setState(State::skipped);
    cell->setCardImage(ImageAsset { "level_card_2" }.image());
    levels.accept(6);
    EXPECT_EQ(cell->levelLabel()->text(), "6");

    cell->prepareForReuse();
    levels.accept(7);
    EXPECT_EQ(cell->level(), 0);
    EXPECT_EQ(cell->levelLabel()->text(), "0");
    EXPECT_FALSE(cell->isAvailable());
    EXPECT_EQ(cell->state(), State::notSolved);
    EXPECT_EQ(cell->stateView()->image(), badge("lock_icon"));
    EXPECT_EQ(cell->cardView()->image(), std::nullopt);
}

TEST_F(GalleryRiddleCollectionViewCellTest, ThePressedCardShrinksAndComesBack)
{
    ui.window().addSubview(cell);
    ui.window().layoutIfNeeded();
    const auto pressed = CGAffineTransform::makeScale(0.95, 0.95);
    // A cancelled touch must restore the card just as a lifted finger does, or the card would stay
    // shrunken.
    for (const auto end : { UITouch::Phase::ended, UITouch::Phase::cancelled }) {
        ui.screen().touch(UITouch::Phase::began, { 100, 90 });
        EXPECT_EQ(cell->cardView()->transform(), pressed);
        ui.advance(0.2);
        ui.screen().touch(end, { 100, 90 });
        EXPECT_EQ(cell->cardView()->transform(), CGAffineTransform::identity());
        ui.advance(0.2);
    }
}
