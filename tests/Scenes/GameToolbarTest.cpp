/*
 * Puts a GameToolbar into a headless window and checks its layout, what a tap on each button
 * reports, and the pulse of the hint button. The fixture attaches the toolbar and lays it out
 * once, so the tests start from final frames. Taps go through the screen at window coordinates,
 * while the pulse is read from the layer's presentation at the virtual clock's present time. The
 * beat is therefore sampled at exact moments, by advancing the loop and reading the scale again.
 */
#include "Sources/Scenes/Game/View/GameToolbar.hpp"

#include "Sources/Catalogue/Assets/ImageAsset.hpp"
#include "platform/foundation/NotificationCenter.hpp"
#include "platform/ui/animation/CAKeyframeAnimation.hpp"
#include "platform/ui/app/UIApplication.hpp"
#include "tests/support/HeadlessUI.hpp"
#include "tests/support/ScopedSoundService.hpp"
#include "tests/support/UITestSupport.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

using namespace platform;

namespace {

// All three callbacks append to one list, so a test compares the order of the presses as well as
// their number.
struct RecordingToolbarDelegate : GameToolbarDelegate {
    std::vector<std::string> calls;
    void didPressSkip() override { calls.push_back("skip"); }
    void didPressErase() override { calls.push_back("erase"); }
    void didPressHint() override { calls.push_back("hint"); }
};

class GameToolbarTest : public ::testing::Test {
protected:
    GameToolbarTest()
    {
        // The height comes from the toolbar itself; the width of 390 and the top of 700 are what
        // the expected positions in the layout test are worked out from.
        toolbar->setFrame(CGRect::fromXYWH(0, 700, 390, toolbar->intrinsicContentSize().height));
        ui.window().addSubview(toolbar);
        ui.window().layoutIfNeeded();
    }

    // The hint button's horizontal scale as drawn now.
    CGFloat hintScale() { return toolbar->hintButton()->layer().presentation(ui.loop().clock().now()).transform.a; }
    static void becomeActive()
    {
        NotificationCenter::defaultCenter().post(UIApplication::didBecomeActiveNotification);
    }

    // Members are built in this order and destroyed in reverse: the window and loop exist before
    // the toolbar is created and outlive the fixture's reference to it.
    HeadlessUI ui;
    ScopedSoundService sounds;
    std::shared_ptr<GameToolbar> toolbar = GameToolbar::create();
};

} // namespace

TEST_F(GameToolbarTest, SkipHintEraseFromLeftToRightEachReportedWithTheTapFeedback)
{
    EXPECT_EQ(toolbar->skipButton()->image(UIControl::State::normal), ImageAsset { "skip_icon" }.image());
    EXPECT_EQ(toolbar->hintButton()->image(UIControl::State::normal), ImageAsset { "hint_icon" }.image());
    EXPECT_EQ(toolbar->eraseButton()->image(UIControl::State::normal), ImageAsset { "erase_icon" }.image());
    // The row is the toolbar's width less 70 on a phone, centred, its buttons spread
    // with the hint button in the middle.
    EXPECT_EQ(describe(toolbar->stackView()->frame()), describe(CGRect::fromXYWH(35, 0, 320, 60)));
    // Returns the button's whole rectangle in window coordinates, not a point; callers take midX
    // and midY from it.
    const auto centre = [](const std::shared_ptr<ExtendedButton>& button) {
        return button->convertRectTo(button->bounds(), nullptr);
    };
    const CGRect skip = centre(toolbar->skipButton()), hint = centre(toolbar->hintButton()), erase = centre(toolbar->eraseButton());
    EXPECT_LT(skip.midX(), hint.midX());
    EXPECT_LT(hint.midX(), erase.midX());
    // The row starts at 35 and is 320 wide, so its middle is 35 + 160 = 195, also half of 390.
    EXPECT_NEAR(hint.midX(), 195, 0.5);
    // The toolbar's top at 700 plus half of its 60 points of height.
    EXPECT_NEAR(skip.midY(), 730, 0.5);

    // Without a delegate a tap only sounds.
    ui.screen().tap({ skip.midX(), skip.midY() });
    EXPECT_EQ(sounds.haptics.size(), 1u);

    auto delegate = std::make_shared<RecordingToolbarDelegate>();
    toolbar->setDelegate(delegate);
    for (const CGRect& button : { skip, erase, hint })
        ui.screen().tap({ button.midX(), button.midY() });
    // This is the order of the taps, which differs from the left-to-right order, so two swapped
    // callbacks would show here.
    EXPECT_EQ(delegate->calls, (std::vector<std::string> { "skip", "erase", "hint" }));
    // One from the tap without a delegate and three from the taps with one.
    EXPECT_EQ(sounds.haptics.size(), 4u);
}

TEST_F(GameToolbarTest, TheHintBeatsTwiceEveryTwoSecondsAndRestartsWhenActiveAgain)
{
    auto pulse = std::dynamic_pointer_cast<CAKeyframeAnimation>(toolbar->hintButton()->layer().animation("transform"));
    ASSERT_TRUE(pulse);
    // Key times are fractions of the 2 s cycle: 0.15 is 0.3 s, 0.45 is 0.9 s, and from 0.6 (1.2 s)
    // to the end the button rests.
    EXPECT_EQ(pulse->keyTimes, (std::vector<double> { 0, 0.15, 0.3, 0.45, 0.6, 1.0 }));
    EXPECT_EQ(pulse->values.size(), 6u);
    EXPECT_EQ(pulse->duration, 2.0);
    EXPECT_EQ(pulse->repeatCount, static_cast<double>(INT_MAX));
    EXPECT_FALSE(pulse->timingFunction);

    // Scale over one cycle: grown at 0.3 s and 0.9 s, at rest between and after 1.2 s;
    // the same a thousand cycles later.
    const std::vector<std::pair<double, CGFloat>> cycle { { 0.3, 1.25 }, { 0.3, 1.0 }, { 0.3, 1.25 }, { 0.3, 1.0 },
        { 0.4, 1.0 }, { 0.4, 1.0 } };
    // The steps are relative, so the samples fall at 0.3, 0.6, 0.9, 1.2, 1.6 and 2.0 s.
    for (const auto& [step, scale] : cycle) {
        ui.advance(step);
        EXPECT_NEAR(hintScale(), scale, 1e-6) << "at " << ui.loop().clock().now().time_since_epoch().count();
    }
    // The loop above ended on a cycle boundary; 2000.3 s is 1000 whole cycles plus 0.3 s, the
    // first peak again.
    ui.advance(2000.3);
    EXPECT_NEAR(hintScale(), 1.25, 1e-6);

    // Becoming active mid-beat starts the beat afresh in place of the running one.
    ui.advance(0.15);
    // The pulse is now 0.45 s into its cycle, on the way down from the peak, so a scale of exactly
    // 1.0 below can only come from a restart. Posting twice shows that pulses do not pile up under
    // further keys.
    becomeActive();
    becomeActive();
    EXPECT_EQ(toolbar->hintButton()->layer().animationKeys(), (std::vector<std::string> { "transform" }));
    EXPECT_NEAR(hintScale(), 1.0, 1e-6);
    ui.advance(0.3);
    EXPECT_NEAR(hintScale(), 1.25, 1e-6);

    // Once the toolbar is gone the notification reaches nothing.
    std::weak_ptr<GameToolbar> gone = toolbar;
    // The window and the fixture each hold a reference. Once both are dropped, an expired weak
    // pointer proves that neither the notification centre nor the running animation keeps the
    // toolbar alive.
    toolbar->removeFromSuperview();
    toolbar.reset();
    EXPECT_TRUE(gone.expired());
    becomeActive();
}
