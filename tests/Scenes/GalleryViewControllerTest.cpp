/*
 * Puts the grid screen into a headless window and checks its layout, first scroll, taps and live
 * badges. show() stores the progress before it creates the controller, because the starting scroll
 * position is chosen from it at loading. Taps go in as touches at window points and come out in
 * two recorders: the delegate's calls and the sound service's haptics. Layout numbers are checked
 * on a narrow phone of fixed size; the other tests use the default device profile.
 */
#include "Sources/Scenes/Map/GalleryViewController.hpp"

#include "Sources/Catalogue/Assets/ColorAsset.hpp"
#include "Sources/Catalogue/Assets/ImageAsset.hpp"
#include "Sources/Services/Tweaks/Tweaks.hpp"
#include "UtilsCore/Sources/Interface/NavigationBar/NavigationBarButtonItem.hpp"
#include "platform/ui/collections/UICollectionViewFlowLayout.hpp"
#include "tests/Scenes/GalleryFixture.hpp"
#include "tests/support/HeadlessUI.hpp"
#include "tests/support/ScopedSoundService.hpp"
#include "tests/support/Snapshots.hpp"
#include "tests/support/UITestSupport.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace platform;
using namespace gallery;
using State = Riddle::State;

namespace {

class RecordingGalleryDelegate final : public GalleryViewControllerDelegate {
public:
    void openRiddle(const Riddle& riddle) override { calls.push_back("openRiddle " + riddle.id); }
    void openStore() override { calls.push_back("openStore"); }
    void openSettings() override { calls.push_back("openSettings"); }
    std::vector<std::string> calls;
};

// The grid screen as the window's root, over the progress stored first.
class GalleryViewControllerTest : public ::testing::Test {
protected:
    // TEST_F needs a default constructor, which the default argument provides; a derived fixture
    // hands over another device before ui is built.
    explicit GalleryViewControllerTest(DeviceProfile profile = { })
        : ui(profile)
    {
    }
    // The tweak store is shared by the whole process. A test that lets any level be opened could
    // otherwise pass that on to the next one.
    void TearDown() override { Tweaks::store().reset(), Tweaks::store().setEnabledForTesting(Tweaks::isEnabled()); }

    // May be called again within a test: each call makes a new controller the root, so loading and
    // first appearance happen afresh. Until the first call controller is null and the helpers
    // below can't be used.
    void show(const Riddles::States& states)
    {
        storeProgress(states);
        controller = GalleryViewController::create(AppWorld::shared().riddles.all());
        controller->setDelegate(delegate);
        ui.window().setRootViewController(controller);
        ui.loop().runUntilIdle();
    }
    UICollectionView& grid() const { return *controller->collectionView(); }
    // The item's frame in window points.
    CGRect frameOfLevel(int level) const
    {
        // The layout also knows the place of items scrolled out of sight, which have no cell to
        // ask. Converting to nullptr gives window coordinates.
        const auto attributes = grid().layoutAttributesForItem(IndexPath::forItem(level - 1, 0));
        return grid().convertRectTo(attributes->frame, nullptr);
    }
    // Touches the middle of the card, so the level has to be on screen; running the loop
    // afterwards lets the selection be handled before the test goes on.
    void tapLevel(int level)
    {
        const CGRect frame = frameOfLevel(level);
        ui.screen().tap({ frame.midX(), frame.midY() });
        ui.loop().runUntilIdle();
    }

    HeadlessUI ui;
    ScopedSoundService sounds;
    std::shared_ptr<RecordingGalleryDelegate> delegate = std::make_shared<RecordingGalleryDelegate>();
    std::shared_ptr<GalleryViewController> controller;
};

// 375 points hold exactly two columns: 20 + 160 + 15 + 160 + 20. With no safe area the 60-point
// bar starts at the very top, and the grid takes the other 752 of the 812 points.
class NarrowPhoneGalleryTest : public GalleryViewControllerTest {
protected:
    NarrowPhoneGalleryTest()
        : GalleryViewControllerTest(DeviceProfile { .screenWidth = 375, .screenHeight = 812, .scale = 2, .safeAreaInsets = { } })
    {
    }
};

const Haptic::Event lightImpact = Haptic::Impact { Haptic::ImpactStyle::light };
const Haptic::Event errorNotification = Haptic::Notification { Haptic::NotificationType::error };

} // namespace

TEST_F(NarrowPhoneGalleryTest, TwoColumnsOfSquareCardsUnderALowBarOverTheDoodles)
{
    show({ });
    const auto view = controller->view();
    EXPECT_EQ(controller->barHeight(), 60);
    EXPECT_EQ(describe(controller->navigationBar()->frame()), describe(CGRect::fromXYWH(0, 0, 375, 60)));
    EXPECT_EQ(controller->background(), Background::color(ColorAsset::isabelline().color()));
    // Background picture, doodles, content, bar: the doodles cover the whole screen.
    const auto& subviews = view->subviews();
    ASSERT_EQ(subviews.size(), 4u);
    EXPECT_EQ(subviews[0], controller->backgroundView());
    EXPECT_EQ(subviews[1], controller->doodlesView());
    EXPECT_EQ(subviews[2], controller->contentView());
    EXPECT_EQ(describe(controller->doodlesView()->frame()), describe(view->bounds()));
    EXPECT_EQ(controller->doodlesView()->contentMode(), UIViewContentMode::scaleAspectFill);
    EXPECT_EQ(controller->doodlesView()->image(), ImageAsset { "gallery_doodles" }.image());
    // The grid below the bar: 160-point cards, 15 apart, inside 20-point margins.
    EXPECT_EQ(describe(grid().frame()), describe(CGRect::fromXYWH(0, 0, 375, 752)));
    EXPECT_EQ(grid().backgroundColor(), UIColor::clear());
    EXPECT_FALSE(grid().showsVerticalScrollIndicator());
    // The first row starts 10 points under the bar, at 70, and the second at 70 + 160 + 15 = 245.
    EXPECT_EQ(describe(frameOfLevel(1)), describe(CGRect::fromXYWH(20, 70, 160, 160)));
    EXPECT_EQ(describe(frameOfLevel(2)), describe(CGRect::fromXYWH(195, 70, 160, 160)));
    EXPECT_EQ(describe(frameOfLevel(3)), describe(CGRect::fromXYWH(20, 245, 160, 160)));
    EXPECT_EQ(grid().numberOfItems(0), levelCount());
    // The bar's store item on the left, the settings item on the right.
    auto left = std::dynamic_pointer_cast<NavigationBarButtonItem>(controller->navigationBar()->leftItem());
    auto right = std::dynamic_pointer_cast<NavigationBarButtonItem>(controller->navigationBar()->rightItem());
    ASSERT_TRUE(left && right);
    EXPECT_EQ(left->image()->cgImage(), ImageAsset { "store_icon" }.image().cgImage());
    EXPECT_EQ(right->image()->cgImage(), ImageAsset { "settings_icon" }.image().cgImage());
}

TEST_F(GalleryViewControllerTest, ScrollsToTheFirstLevelThatIsNotSolvedAtLoadingAndFirstAppearanceOnly)
{
    struct Case {
        const char* name;
        Riddles::States states;
        std::optional<int> centred;  // none: the grid stays at the top
    };
    // Scrolling goes by solved alone, unlike opening, where a skipped level counts as done. Cards
    // in one row share a midY, so with 21 skipped a scroll to 22 would pass as well; the next case
    // settles it, because there the first level not done, 23, lies a row lower than 22.
    const Case cases[] {
        { "fresh install: level 1, at the very top", { }, std::nullopt },
        { "a skipped level is not solved", progress(20, { { 21, State::skipped } }), 21 },
        // In the right-hand column: the level after it starts the next row.
        { "a skipped level beside a solved one", progress(21, { { 22, State::skipped } }), 22 },
        { "deep in the catalogue", progress(60), 61 },
        { "every level solved: no scroll", progress(levelCount()), std::nullopt },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        show(c.states);
        // The grid's bounds move with its content, so converted to the window they give the
        // visible part. At the very top the offset is minus the top inset.
        if (c.centred)
            EXPECT_NEAR(frameOfLevel(*c.centred).midY(), grid().convertRectTo(grid().bounds(), nullptr).midY(), 0.5);
        else
            EXPECT_EQ(grid().contentOffset().y, -grid().adjustedContentInset().top);
    }
    // Coming back to the grid later keeps the position the player left it at.
    show(progress(60));
    // Far from the position for level 61, so a second scroll to that level would show. The
    // transition calls then play a disappearance and a second appearance.
    grid().setContentOffset({ 0, 100 });
    controller->beginAppearanceTransition(false, false);
    controller->endAppearanceTransition();
    controller->beginAppearanceTransition(true, false);
    controller->endAppearanceTransition();
    EXPECT_EQ(grid().contentOffset().y, 100);
}

TEST_F(GalleryViewControllerTest, ALockedCardOnlyGivesTheErrorHapticUnlessAnyLevelMayBeOpened)
{
    show(progress(2));
    tapLevel(3);  // the first open level
    tapLevel(4);  // locked
    EXPECT_EQ(delegate->calls, (std::vector<std::string> { "openRiddle " + riddleAtLevel(3).id }));
    EXPECT_EQ(sounds.haptics, (std::vector<Haptic::Event> { lightImpact, errorNotification }));

    // The tweak is read at the tap: the controller shown before it was set now opens locked level
    // 4.
    Tweaks::store().setEnabledForTesting(true);
    Tweaks::store().set(Tweaks::openAnyLevel, true);
    tapLevel(4);
    EXPECT_EQ(delegate->calls.back(), "openRiddle " + riddleAtLevel(4).id);
    EXPECT_EQ(sounds.haptics.back(), lightImpact);

    // A row without a model and a delegate that is gone are ignored.
    controller->didSelectItemAt(grid(), IndexPath::forItem(levelCount(), 0));
    // From here the recorder can't be read, so the haptics are what is left to check. Level 1 is
    // solved and therefore open, and its tap must not end in the error haptic.
    delegate.reset();
    tapLevel(1);
    EXPECT_EQ(sounds.haptics.back(), lightImpact);
}

TEST_F(GalleryViewControllerTest, TheBarItemsOpenTheStoreAndTheSettingsWithTheTapFeedback)
{
    show({ });
    for (const auto& item : { controller->navigationBar()->leftItem(), controller->navigationBar()->rightItem() }) {
        const auto view = item->view();
        const CGRect frame = view->convertRectTo(view->bounds(), nullptr);
        ui.screen().tap({ frame.midX(), frame.midY() });
    }
    EXPECT_EQ(delegate->calls, (std::vector<std::string> { "openStore", "openSettings" }));
    EXPECT_EQ(sounds.haptics, (std::vector<Haptic::Event> { lightImpact, lightImpact }));
}

TEST_F(GalleryViewControllerTest, CardsShowTheirProgressAndFollowItForReview)
{
    show(progress(3, { { 4, State::skipped } }));
    // Gives null for an item with no cell on screen, which the assertion below catches for the
    // first and last card used.
    auto cellOf = [&](int level) {
        return std::dynamic_pointer_cast<GalleryRiddleCollectionViewCell>(grid().cellForItem(IndexPath::forItem(level - 1, 0)));
    };
    ASSERT_TRUE(cellOf(1) && cellOf(6));
    EXPECT_EQ(cellOf(1)->stateView()->image(), ImageAsset { "level_solved" }.image());
    EXPECT_EQ(cellOf(4)->stateView()->image(), ImageAsset { "level_skipped" }.image());
    EXPECT_EQ(cellOf(5)->stateView()->image(), std::nullopt);
    EXPECT_EQ(cellOf(6)->stateView()->image(), ImageAsset { "lock_icon" }.image());
    EXPECT_EQ(cellOf(6)->levelLabel()->text(), "6");
    // Saving a state anywhere changes the cards on screen at once.
    AppWorld::shared().riddles.saveRiddleState(riddleAtLevel(5).id, State::solved);
    // One save changes two cards: 5 takes the solved badge, and 6, now the first level not done,
    // loses its lock. The loop is not run in between, so the change has to arrive during the save.
    EXPECT_EQ(cellOf(5)->stateView()->image(), ImageAsset { "level_solved" }.image());
    EXPECT_EQ(cellOf(6)->stateView()->image(), std::nullopt);
    ui.advance(1);
    ASSERT_TRUE(ui.screen().savePNG(snapshotPath("gallery.png")));
}
