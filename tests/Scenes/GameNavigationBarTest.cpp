/*
 * Drives the game's navigation bar in a headless window and checks its frames, its texts and what
 * a tap on each control does. The fixture pins the bar to the window's top and sides and lays it
 * out once, so a test can read frames straight away. Taps are sent through the screen at points
 * taken from those frames, and their effects are read from the recorded haptics and from a
 * delegate that logs its calls in order.
 */
#include "Sources/Scenes/Game/View/GameNavigationBar.hpp"

#include "Sources/Catalogue/Assets/ImageAsset.hpp"
#include "Sources/Generated/Strings.hpp"
#include "platform/ui/constraints/ConstraintMaker.hpp"
#include "tests/support/HeadlessUI.hpp"
#include "tests/support/ScopedSoundService.hpp"
#include "tests/support/UITestSupport.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

struct RecordingBarDelegate : GameNavigationBarDelegate {
    std::vector<std::string> calls;
    void didPressExit() override { calls.push_back("exit"); }
    void didPressStore() override { calls.push_back("store"); }
};

class GameNavigationBarTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the bar already exists here. No height is
    // given: it has to come from the bar's own constraints.
    GameNavigationBarTest()
    {
        ui.window().addSubview(bar);
        makeConstraints(*bar, [](ConstraintMaker& make) { make.top().left().right().equalToSuperview(); });
        ui.window().layoutIfNeeded();
    }

    // A null target view means window coordinates, the ones the taps use too.
    static CGRect onWindow(const std::shared_ptr<UIView>& view) { return view->convertRectTo(view->bounds(), nullptr); }

    HeadlessUI ui;
    ScopedSoundService sounds;
    std::shared_ptr<GameNavigationBar> bar = GameNavigationBar::create();
};

} // namespace

TEST_F(GameNavigationBarTest, ShowsLevelZeroAndNoHintsBeforeTheFirstState)
{
    EXPECT_EQ(bar->state(), GameNavigationBarState {});
    EXPECT_EQ(bar->titleLabel()->text(), Strings::General::levelN("0"));
    EXPECT_EQ(bar->hintsControl()->label()->text(), "0");
    EXPECT_EQ(bar->questionLabel()->text(), std::nullopt);
    EXPECT_EQ(bar->exitButton()->image(UIControl::State::normal), ImageAsset { "home_icon" }.image());

    // The row: 40 high, 15 below the safe area's top, 20 in from the left and 15 from
    // the right; the question along the bar's bottom, 80 narrower than the bar.
    const CGFloat top = ui.window().safeAreaInsets().top;
    EXPECT_EQ(describe(onWindow(bar)), describe(CGRect::fromXYWH(0, 0, 390, 75)));
    const CGRect exit = onWindow(bar->exitButton()), hints = onWindow(bar->hintsControl());
    EXPECT_EQ(exit.minX(), 20);
    EXPECT_EQ(hints.maxX(), 390 - 15);
    EXPECT_EQ(exit.midY(), top + 15 + 20);
    EXPECT_EQ(hints.midY(), top + 15 + 20);
    // The row's middle is (20 + 375) / 2 = 197.5, so a title centred anywhere from 172.5 to 222.5
    // passes.
    EXPECT_NEAR(onWindow(bar->titleLabel()).midX(), (20 + 375) / 2.0, 25);
    const CGRect question = onWindow(bar->questionLabel());
    EXPECT_EQ(question.maxY(), 75);
    EXPECT_EQ(question.width(), 390 - 80);
    EXPECT_EQ(question.midX(), 195);
}

TEST_F(GameNavigationBarTest, EachStateIsShownAndEachControlReportedWithTheTapFeedback)
{
    bar->setState({ .level = 12, .hints = 3, .question = "What is missing?" });
    EXPECT_EQ(bar->titleLabel()->text(), Strings::General::levelN("12"));
    EXPECT_EQ(bar->hintsControl()->amount(), 3);
    EXPECT_EQ(bar->hintsControl()->label()->text(), "3");
    EXPECT_EQ(bar->questionLabel()->text(), "What is missing?");
    // Going from a question to none shows that the old text is cleared, not left standing.
    bar->setState({ .level = 13, .hints = 0, .question = std::nullopt });
    EXPECT_EQ(bar->questionLabel()->text(), std::nullopt);
    EXPECT_EQ(bar->hintsControl()->label()->text(), "0");
    // The new texts can move the controls, so the frames are settled before the tap points are
    // taken from them.
    ui.window().layoutIfNeeded();

    const CGRect exit = onWindow(bar->exitButton()), hints = onWindow(bar->hintsControl());
    ui.screen().tap({ exit.midX(), exit.midY() });
    EXPECT_EQ(sounds.haptics.size(), 1u) << "without a delegate a tap only sounds";

    auto delegate = std::make_shared<RecordingBarDelegate>();
    bar->setDelegate(delegate);
    ui.screen().tap({ hints.midX(), hints.midY() });
    ui.screen().tap({ exit.midX(), exit.midY() });
    EXPECT_EQ(delegate->calls, (std::vector<std::string> { "store", "exit" }));
    // One from the tap without a delegate and one from each of the two reported taps.
    EXPECT_EQ(sounds.haptics.size(), 3u);
}
