/*
 * Renders a window with a visual effect view over black and reads pixels back, to check that each
 * blur style tints what lies behind while the content view stays on top.
 */
#include "platform/ui/controls/UIVisualEffectView.hpp"
#include "platform/ui/core/UIWindow.hpp"

#include "tests/support/Geometry.hpp"
#include "tests/support/UITestSupport.hpp"
#include "tests/support/VirtualMainLoop.hpp"

#include <gtest/gtest.h>

using namespace platform;
using pixels::red;

TEST(VisualEffectView, BlurIsATranslucentFrostOverWhatLiesBehind)
{
    VirtualMainLoop loop;
    auto window = UIWindow::create(CGRect::fromXYWH(0, 0, 100, 100));
    window->setBackgroundColor(UIColor::black());
    auto effect = UIVisualEffectView::create();
    effect->setFrame(CGRect::fromXYWH(0, 0, 100, 100));
    window->addSubview(effect);
    auto badge = UIView::create(CGRect::fromXYWH(0, 0, 10, 10));
    badge->setBackgroundColor(UIColor::red());
    effect->contentView()->addSubview(badge);
    // Takes a new snapshot on each call, so it sees the current effect; at scale 1 a point is a
    // pixel. (50, 50) lies clear of the badge, (5, 5) inside it.
    auto at = [&](int x, int y) { return window->snapshot(1)->pixel(x, y); };

    // No effect: what lies behind shows as it is.
    EXPECT_EQ(red(at(50, 50)), 0u);

    effect->setEffect(UIBlurEffect { UIBlurEffect::Style::light });
    EXPECT_EQ(effect->contentView()->frame(), effect->bounds());
    const auto frosted = red(at(50, 50));
    EXPECT_GT(frosted, 150u); // light over black
    EXPECT_LT(frosted, 250u); // but not opaque
    EXPECT_EQ(at(5, 5), 0xFFFF0000u); // the content lies on top

    effect->setEffect(UIBlurEffect { UIBlurEffect::Style::dark });
    EXPECT_LT(red(at(50, 50)), 60u);
    // Clearing the effect must remove the tint completely.
    effect->setEffect(std::nullopt);
    EXPECT_EQ(red(at(50, 50)), 0u);
}
