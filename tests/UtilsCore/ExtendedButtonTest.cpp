#include "UtilsCore/Sources/Interface/ExtendedButton.hpp"

#include "platform/ui/core/UITraitCollection.hpp"
#include "platform/ui/core/UIWindow.hpp"
#include "tests/support/Geometry.hpp"
#include "tests/support/UITestSupport.hpp"
#include "tests/support/VirtualMainLoop.hpp"

#include <gtest/gtest.h>

using namespace platform;

TEST(ExtendedButton, StartsWithItsDefaults)
{
    VirtualMainLoop loop;
    auto button = ExtendedButton::create(rect(0, 0, 40, 40));
    EXPECT_EQ(button->tapAreaInsets(), (UIEdgeInsets { -15, -15, -15, -15 }));
    EXPECT_DOUBLE_EQ(button->hightlightAlpha(), 0.75);
    EXPECT_EQ(button->shadowColor(), UIColor::clear());
    EXPECT_TRUE(button->isExclusiveTouch());
    EXPECT_EQ(button->buttonType(), UIButton::ButtonType::custom);
    EXPECT_EQ(ExtendedButton::create(UIButton::ButtonType::system)->buttonType(), UIButton::ButtonType::system);
    // The clear default is not put on the layer: it keeps the platform's shadow colour.
    EXPECT_EQ(button->layer().shadowColor(), CGColor::gray(0, 1));
}

TEST(ExtendedButton, TouchAreaTable)
{
    VirtualMainLoop loop;
    struct Case {
        UIEdgeInsets insets;
        CGPoint point;
        bool inside;
    };
    const UIEdgeInsets enlarged { -15, -15, -15, -15 };
    const Case cases[] = {
        { enlarged, { -14, 50 }, true }, // left of and below the bounds, within 15 points
        { enlarged, { -16, 20 }, false }, // 16 points to the left
        { enlarged, { 54.9, 54.9 }, true }, // the far corner of the 70-point area
        { enlarged, { 55, 20 }, false }, // its far edge is outside
        { { 10, 10, 10, 10 }, { 5, 5 }, false }, // positive insets shrink the area
        { { 10, 10, 10, 10 }, { 10, 10 }, true },
        { { 25, 25, 25, 25 }, { 20, 20 }, false }, // insets larger than the bounds leave none
        { { 0, 25, 0, 25 }, { 20, 20 }, false },
    };
    auto button = ExtendedButton::create(rect(0, 0, 40, 40));
    for (const auto& c : cases) {
        button->setTapAreaInsets(c.insets);
        EXPECT_EQ(button->pointInside(c.point, nullptr), c.inside) << c.point.x << ", " << c.point.y;
    }
}

TEST(ExtendedButton, ATouchBesideTheButtonTapsIt)
{
    VirtualMainLoop loop;
    auto window = UIWindow::create(rect(0, 0, 200, 200));
    auto button = ExtendedButton::create(rect(100, 100, 40, 40));
    window->addSubview(button);
    int taps = 0;
    auto action = button->addAction([&](UIControl&) { ++taps; }, UIControl::Event::touchUpInside);
    window->sendTouch(UITouch::Phase::began, { 88, 150 });
    EXPECT_TRUE(button->isHighlighted());
    window->sendTouch(UITouch::Phase::ended, { 88, 150 });
    EXPECT_EQ(taps, 1);
    window->sendTouch(UITouch::Phase::began, { 80, 150 });
    window->sendTouch(UITouch::Phase::ended, { 80, 150 });
    EXPECT_EQ(taps, 1);
}

TEST(ExtendedButton, DimsWhilePressed)
{
    VirtualMainLoop loop;
    auto window = UIWindow::create(rect(0, 0, 100, 100));
    window->setBackgroundColor(UIColor::white());
    auto button = ExtendedButton::create(rect(20, 20, 40, 40));
    button->setBackgroundColor(UIColor::red());
    window->addSubview(button);
    auto pixel = [&] { return window->snapshot(1)->pixel(40, 40); };

    window->sendTouch(UITouch::Phase::began, { 40, 40 });
    EXPECT_DOUBLE_EQ(button->alpha(), 0.75);
    const auto pressed = pixel(); // three quarters red over white
    EXPECT_EQ(pixels::red(pressed), 255u);
    EXPECT_NEAR(static_cast<int>(pixels::green(pressed)), 64, 2);
    window->sendTouch(UITouch::Phase::ended, { 40, 40 });
    EXPECT_DOUBLE_EQ(button->alpha(), 1.0);
    EXPECT_EQ(pixel(), 0xFFFF0000u);

    // An alpha set directly lasts until the next change of the highlight.
    button->setAlpha(0.3);
    button->setHighlighted(false);
    EXPECT_DOUBLE_EQ(button->alpha(), 1.0);
    // A highlight alpha of 1 turns the dimming off.
    button->setHightlightAlpha(1.0);
    button->setHighlighted(true);
    EXPECT_DOUBLE_EQ(button->alpha(), 1.0);
}

TEST(ExtendedButton, ShadowColourReachesTheLayerOnAssignmentAndTraitChanges)
{
    VirtualMainLoop loop;
    auto button = ExtendedButton::create();
    const UIColor shadow(0.2, 0.4, 0.6, 1.0);
    button->setShadowColor(shadow);
    EXPECT_EQ(button->layer().shadowColor(), shadow.cgColor());

    // Whatever was put on the layer since, a trait change puts the shadow colour back.
    button->layer().setShadowColor(CGColor::gray(1, 1));
    sendTraitCollectionChange(*button, UITraitCollection { UIUserInterfaceStyle::dark, 2 });
    EXPECT_EQ(button->layer().shadowColor(), shadow.cgColor());

    // A fresh button takes its clear colour on the first trait change.
    auto fresh = ExtendedButton::create();
    auto parent = UIView::create();
    parent->addSubview(fresh);
    sendTraitCollectionChange(*parent, UITraitCollection {});
    EXPECT_EQ(fresh->layer().shadowColor(), UIColor::clear().cgColor());
}
