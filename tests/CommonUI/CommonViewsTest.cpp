/*
 * Checks the shared views: the loading overlay, the reward options, the error view and the
 * bulleted list. Each is placed in a headless window and laid out at once, after which its texts,
 * colours and frames are read. Buttons are pressed either by sending their control event or by
 * tapping the screen at a position, and a scoped sound service records the haptics this causes.
 * The overlay test also steps an animation through time and compares snapshots of it.
 */
#include "Sources/Common/View/AnimationAsset.hpp"
#include "Sources/Common/View/BulletedListView.hpp"
#include "Sources/Common/View/ErrorView.hpp"
#include "Sources/Common/View/LoadingView.hpp"
#include "Sources/Common/View/RewardOptionsView.hpp"

#include "Sources/Catalogue/Assets/ImageAsset.hpp"
#include "Sources/Generated/Strings.hpp"
#include "tests/support/HeadlessUI.hpp"
#include "tests/support/ScopedSoundService.hpp"
#include "tests/support/Snapshots.hpp"
#include "tests/support/UITestSupport.hpp"

#include <gtest/gtest.h>

using namespace platform;

namespace {

class CommonViewsTest : public ::testing::Test {
protected:
    void show(const std::shared_ptr<UIView>& view, const CGRect& frame)
    {
        // The frame is set first and the layout is forced last, so callers can read the final
        // frames without advancing the clock.
        view->setFrame(frame);
        ui.window().addSubview(view);
        ui.window().layoutIfNeeded();
    }
    // A frame in the window's space.
    static CGRect onWindow(const std::shared_ptr<UIView>& view) { return view->convertRectTo(view->bounds(), nullptr); }

    HeadlessUI ui;
    ScopedSoundService sounds;
    // The feedback of a single button press, for comparing with the whole list recorded so far.
    const std::vector<Haptic::Event> oneTap { Haptic::Impact { Haptic::ImpactStyle::light } };
};

} // namespace

TEST_F(CommonViewsTest, TheLoadingOverlayDimsAndPlaysTheClock)
{
    auto overlay = LoadingView::create();
    show(overlay, ui.window().bounds());
    EXPECT_EQ(overlay->backgroundColor(), UIColor::black().withAlphaComponent(0.5));
    const auto& clock = overlay->loadingView();
    EXPECT_TRUE(clock->hasAnimation());
    EXPECT_TRUE(clock->isAnimationPlaying());
    EXPECT_EQ(clock->loopMode(), AnimationView::LoopMode::loop);
    // Centred in the window: (390 - 55) / 2 = 167.5 and (844 - 55) / 2 = 394.5.
    EXPECT_EQ(describe(clock->frame()), describe(CGRect::fromXYWH(167.5, 394.5, 55, 55)));

    // The loop, frame by frame, for review: nine frames over one run, side by side, at
    // three times the clock's size on white.
    const double run = clock->animationDuration();
    // With a duration of zero the steps below would not move the clock, and the first and last
    // frames would match without proving anything.
    ASSERT_GT(run, 0);
    auto stage = UIView::create(CGRect::fromXYWH(0, 0, 82.5, 82.5));
    stage->setBackgroundColor(UIColor::white());
    // A second animation view, started from the beginning below, so that the frames do not depend
    // on how far the overlay's clock has run.
    auto frames = makeAnimationView(AnimationAsset::clockLoading, AnimationView::LoopMode::loop);
    stage->addSubview(frames);
    frames->setFrame(stage->bounds());
    ui.window().addSubview(stage);
    frames->play();
    std::vector<CGImage> shots;
    // The snapshot comes before the step, so frame i shows the time i * run / 8. Frame 0 is the
    // start and frame 8 is exactly one run later, which is why eight steps need nine frames.
    for (int index = 0; index < 9; ++index) {
        auto image = ui.screen().snapshot(stage.get());
        ASSERT_TRUE(image);
        shots.push_back(*image);
        ui.advance(run / 8);
    }
    ASSERT_TRUE(writeSnapshot(sideBySide(shots, 4), "clock_loading_frames.png"));
    // These point into the vector, so they are taken after the last push_back; growing it could
    // move the images.
    const CGImage* first = &shots.front();
    const CGImage* last = &shots.back();
    // A full run later the clock is where it began: the loop has no seam.
    int differing = 0;
    for (int y = 0; y < first->height(); ++y) {
        for (int x = 0; x < first->width(); ++x)
            differing += first->pixel(x, y) != last->pixel(x, y);
    }
    // Up to one percent of the pixels may differ, to allow for small drawing differences. For an
    // image of 200 by 200 that means fewer than 400.
    EXPECT_LT(differing, first->width() * first->height() / 100);
}

TEST_F(CommonViewsTest, RewardOptionsStackTheActionAboveTheReward)
{
    auto options = RewardOptionsView::create("skip this level");
    show(options, CGRect::fromXYWH(0, 0, 318, 200));
    EXPECT_EQ(options->actionButton()->title(UIControl::State::normal), "Skip This Level");
    EXPECT_EQ(options->rewardButton()->title(UIControl::State::normal), Strings::Project::plusOneHint());
    EXPECT_EQ(options->rewardButton()->image(UIControl::State::normal), ImageAsset { "play_icon" }.image());
    EXPECT_EQ(options->rewardButton()->titleEdgeInsets(), (UIEdgeInsets { 0, 10, 0, 0 }));
    // Both buttons are centred across: (318 - 139) / 2 = 89.5. Down the view, 41 + 22 + 41 = 104
    // points leave 96, so the first starts at 48 and the second at 48 + 41 + 22 = 111.
    EXPECT_EQ(describe(options->actionButton()->frame()), describe(CGRect::fromXYWH(89.5, 48, 139, 41)));
    EXPECT_EQ(describe(options->rewardButton()->frame()), describe(CGRect::fromXYWH(89.5, 111, 139, 41)));

    // Each tap plays the feedback and runs its own closure, neither depending on the other.
    std::vector<std::string> calls;
    options->actionButton()->sendActions(UIControl::Event::touchUpInside);
    EXPECT_EQ(sounds.haptics, oneTap) << "no-op closures until set";
    options->onAction = [&] { calls.push_back("action"); };
    options->onReward = [&] { calls.push_back("reward"); };
    // A tap goes by window position, so the button's bounds are converted first. Unlike a sent
    // event, it reaches the button only if nothing lies over it.
    const CGRect reward = onWindow(options->rewardButton());
    ui.screen().tap({ reward.midX(), reward.midY() });
    options->actionButton()->sendActions(UIControl::Event::touchUpInside);
    EXPECT_EQ(calls, (std::vector<std::string> { "reward", "action" }));
    // One press before the closures were set and two after.
    EXPECT_EQ(sounds.haptics.size(), 3u);
}

TEST_F(CommonViewsTest, TheErrorViewRetriesOnlyWithAnAction)
{
    auto error = ErrorView::create();
    show(error, CGRect::fromXYWH(0, 0, 390, 400));
    EXPECT_EQ(error->titleLabel()->text(), Strings::General::oops());
    EXPECT_EQ(error->messageLabel()->text(), std::nullopt);
    EXPECT_EQ(error->retryButton()->title(UIControl::State::normal), Strings::General::retry());
    EXPECT_EQ(describe(error->retryButton()->frame().size), describe(CGSize { 185, 42.5 }));
    // No action was given, so the press must do without one.
    error->retryButton()->sendActions(UIControl::Event::touchUpInside);
    EXPECT_EQ(sounds.haptics, oneTap) << "the feedback alone";

    int retries = 0;
    auto withRetry = ErrorView::create("No network", "Check the connection.", UIColor::red(), [&] { ++retries; });
    show(withRetry, CGRect::fromXYWH(0, 0, 390, 400));
    withRetry->retryButton()->sendActions(UIControl::Event::touchUpInside);
    EXPECT_EQ(retries, 1);
    EXPECT_EQ(withRetry->messageLabel()->textColor(), UIColor::red());
    // Title, 10 points, message, 30 points, button; 35 points in from each side.
    const CGRect title = onWindow(withRetry->titleLabel());
    const CGRect message = onWindow(withRetry->messageLabel());
    const CGRect button = onWindow(withRetry->retryButton());
    // The 35 points on each side leave 390 - 70 = 320 for the title.
    EXPECT_EQ(title.minX(), 35);
    EXPECT_EQ(title.width(), 320);
    EXPECT_EQ(message.minY(), title.maxY() + 10);
    EXPECT_EQ(button.minY(), message.maxY() + 30);
    // The middle of the block from title to button is compared with the middle of the 400 point
    // high view; half a point is allowed for rounding.
    EXPECT_NEAR((title.minY() + button.maxY()) / 2, 200, 0.5) << "centred";
}

TEST_F(CommonViewsTest, BulletedListsOneRowPerItem)
{
    // Plain strings are given a default bullet image, which the rows below are checked for.
    auto list = BulletedListView::create(UIColor::blue(), std::vector<std::string> { "Draw the answer", "Ask for a hint" });
    show(list, CGRect::fromXYWH(0, 0, 300, 200));
    const auto& rows = list->stackView()->arrangedSubviews();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(list->stackView()->spacing(), 15);
    EXPECT_EQ(list->stackView()->alignment(), UIStackView::Alignment::center);
    auto row = std::dynamic_pointer_cast<UIStackView>(rows[0]);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->spacing(), 10);
    auto bullet = std::dynamic_pointer_cast<UIImageView>(row->arrangedSubviews()[0]);
    auto label = std::dynamic_pointer_cast<UILabel>(row->arrangedSubviews()[1]);
    // A failed cast gives null, so this stops the test before either pointer is used.
    ASSERT_TRUE(bullet && label);
    EXPECT_EQ(label->text(), "Draw the answer");
    EXPECT_EQ(label->textColor(), UIColor::blue());
    EXPECT_EQ(label->font(), UIFont::systemFont(18, UIFontWeight::medium()));
    EXPECT_EQ(bullet->tintColor(), UIColor::blue());
    // A template image is drawn in the tint colour, so this mode is what makes the blue tint above
    // show.
    EXPECT_EQ(bullet->image()->renderingMode(), UIImageRenderingMode::alwaysTemplate);

    // Changed items show after a reload; no bullet, no gap.
    list->setItems({ { std::nullopt, "Plain" } });
    // The reload builds a new column. The reference rows belongs to the old stack and must not be
    // read from here on, so the checks below ask for the stack view again.
    list->reloadItems();
    ASSERT_EQ(list->stackView()->arrangedSubviews().size(), 1u);
    EXPECT_EQ(std::dynamic_pointer_cast<UIStackView>(list->stackView()->arrangedSubviews()[0])->spacing(), 0);
    EXPECT_EQ(list->subviews().size(), 1u) << "the old column is gone";

    // Never shown: the column is already there after creation, and an empty list gives it no rows.
    auto empty = BulletedListView::create(UIColor::black(), std::vector<std::string> { });
    EXPECT_TRUE(empty->stackView()->arrangedSubviews().empty());
}
