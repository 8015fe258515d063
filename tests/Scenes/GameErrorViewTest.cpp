#include "Sources/Scenes/Game/View/GameErrorView.hpp"

#include "Sources/Catalogue/Assets/ImageAsset.hpp"
#include "platform/ui/constraints/ConstraintMaker.hpp"
#include "tests/support/HeadlessUI.hpp"
#include "tests/support/UITestSupport.hpp"

#include <gtest/gtest.h>

using namespace platform;

TEST(GameErrorViewTest, TheMessageSitsInTheBadgeAndTouchesPassThrough)
{
    HeadlessUI ui;
    auto canvas = UIView::create(CGRect::fromXYWH(20, 100, 350, 500));
    ui.window().addSubview(canvas);
    auto error = GameErrorView::create();
    EXPECT_EQ(error->message(), std::nullopt);
    EXPECT_EQ(error->badgeImage(), std::nullopt);
    EXPECT_EQ(error->badgeView()->image(), std::nullopt);
    canvas->addSubview(error);
    // Placed as the game screen places it: across the canvas, on its bottom.
    makeConstraints(*error, [](ConstraintMaker& make) { make.width().bottom().centerX().equalToSuperview(); });

    const auto red = ImageAsset { "error_red_badge" }.image();
    error->setMessage("It's not a cat, dog, cow");
    error->setBadgeImage(red);
    ui.window().layoutIfNeeded();
    EXPECT_EQ(error->label()->text(), "It's not a cat, dog, cow");
    EXPECT_EQ(error->badgeView()->image(), red);
    const CGRect frame = error->frame();
    EXPECT_EQ(frame.width(), 350);
    EXPECT_EQ(frame.maxY(), 500);
    EXPECT_EQ(describe(error->badgeView()->frame()), describe(error->bounds()));
    // 50 above the text, 35 below, 45 on either side.
    EXPECT_EQ(describe(error->label()->frame()), describe(CGRect::fromXYWH(45, 50, 350 - 90, frame.height() - 85)));

    // A touch on the badge reaches the canvas below it.
    const CGPoint onBadge = error->convertPointTo({ 175, frame.height() / 2 }, nullptr);
    EXPECT_EQ(ui.window().hitTest(onBadge, nullptr), canvas);

    // A long text takes more lines and the badge grows with it instead of cutting it.
    error->setMessage("It's not a cat, a dog, a cow, a horse, a sheep, a pig, a mouse, a lion, a tiger or a bear");
    ui.window().layoutIfNeeded();
    EXPECT_GT(error->frame().height(), frame.height());
    EXPECT_EQ(error->label()->frame().height(), error->frame().height() - 85);

    error->setMessage(std::nullopt);
    EXPECT_EQ(error->label()->text(), std::nullopt);
    const auto green = ImageAsset { "error_green_badge" }.image();
    auto made = GameErrorView::create("Right, but not there", green);
    EXPECT_EQ(made->label()->text(), "Right, but not there");
    EXPECT_EQ(made->badgeView()->image(), green);
    EXPECT_FALSE(made->isUserInteractionEnabled());
}
